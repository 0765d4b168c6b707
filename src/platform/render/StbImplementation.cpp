// The stb image decoder and encoder and the font rasteriser, compiled from the system's headers
// into the engine itself: only what the game calls is linked in.

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb_truetype.h>
