// The browser build compiles the stb decoders, encoders and font rasteriser here; natively they
// come compiled in Debian's libstb.
#ifdef __EMSCRIPTEN__

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb_truetype.h>

#endif
