/*
 * Keeps one process-wide set of messages already logged; a text found there is not logged again
 * until the set is cleared.
 */
#include "platform/render/RenderLog.h"

#include <set>

#include "platform/core/Log.h"

namespace orbit {
namespace {
std::set<std::string>& Written() {
    static std::set<std::string> written;
    return written;
}
}  // namespace

void LogErrorOnce(const std::string& text) {
    if (Written().insert(text).second)
        Log::Error(text);
}

void ResetLoggedOnce() {
    Written().clear();
}

}  // namespace orbit
