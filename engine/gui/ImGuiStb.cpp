// Debian's Dear ImGui library is built against the system stb and leaves stb_truetype and
// stb_rect_pack for the program to provide; they are compiled here, once, for the whole game.
// (Linking the system "stb" library into qor_imgui_backends would make this file unnecessary.)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::gui_detail {
// Referenced from the GUI pass so that the linker keeps this object ahead of the ImGui library.
int StbAnchor() { return 0; }
}  // namespace engine::gui_detail
