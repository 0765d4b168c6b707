#include "platform/store/SaveSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace orbit {

void SaveFolderChanged() {
#ifdef __EMSCRIPTEN__
    // Module.orbitSyncSave comes from web/pre.js.
    EM_ASM({
        if (Module.orbitSyncSave)
            Module.orbitSyncSave();
    });
#endif
}

}  // namespace orbit
