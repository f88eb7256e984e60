/*
 * Draws a depth-sorted list of GUI commands through Dear ImGui and returns the user's actions
 * paired with command indices. EnsureReady has to succeed before Draw or ProcessEvent does
 * anything; it ties one ImGui context to the current SDL window and GL context and rebuilds it
 * when either changes. Events fed in between frames collect in that context, and the next Draw
 * turns them into clicks, drags or edits.
 */
#include "engine/gui/ImGuiBackend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

ImVec4 ToIm(const Color& c) { return ImVec4(c.x, c.y, c.z, c.w); }
ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ToIm(c)); }
// Alpha is left alone, so hovering and pressing change only brightness: a 0.3 channel becomes
// 0.375 at 1.25 and 0.24 at 0.8.
Color Scale(const Color& c, float k) { return Color(c.x * k, c.y * k, c.z * k, c.w); }

constexpr float kDefaultFontPixels = 13.0f;  // Dear ImGui's built-in font

void TextIn(const GuiCommand& c, bool centred) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 a(c.rect.x, c.rect.y), b(c.rect.x + c.rect.width, c.rect.y + c.rect.height);
  if (c.text.empty()) return;
  const float px = c.fontSize > 0 ? static_cast<float>(c.fontSize) : kDefaultFontPixels;
  ImFont* font = ImGui::GetFont();
  const char* begin = c.text.data();
  const char* end = begin + c.text.size();
  const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, c.rect.width, begin, end);
  ImVec2 at = a;
  // Text 80 wide in a 200 wide box starts 60 in; the max keeps it from starting left of the box.
  if (centred) at.x = a.x + std::max(0.0f, (c.rect.width - size.x) * 0.5f);
  const ImVec4 clip(a.x, a.y, b.x, b.y);
  // A wrap width of 0 turns wrapping off, so centred text stays on its own lines while labels
  // wrap; the clip rectangle cuts whatever still sticks out.
  dl->AddText(font, px, at, ToU32(c.textColor), begin, end, centred ? 0.0f : c.rect.width, &clip);
}

}  // namespace

ImGuiBackend::~ImGuiBackend() { Shutdown(); }

bool ImGuiBackend::EnsureReady() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  // Comes before the null test, so losing the window or context also drops the old setup.
  if (context_ && (window != window_ || gl != glContext_)) Shutdown();
  if (!window || !gl) return false;
  if (context_) return true;

  // Remembered so that a failed setup can put back whichever ImGui context was current.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no files written beside the game
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, gl)) {
    Log::Error("GUI: cannot set up Dear ImGui for the SDL window");
    ImGui::DestroyContext(ctx);
    ImGui::SetCurrentContext(previous);
    return false;
  }
  // The ImGui GL loader opens libGL itself and closes it at exit; keeping the library mapped lets
  // leak reports name the driver's own allocations instead of an unknown module.
  static void* keepGl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NODELETE);
  (void)keepGl;
  if (!ImGui_ImplOpenGL3_Init("#version 330")) {
    Log::Error("GUI: cannot set up Dear ImGui's OpenGL renderer");
    // Undone in reverse order: the SDL part is already up and has to go before its context does.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(ctx);
    ImGui::SetCurrentContext(previous);
    return false;
  }
  // Set only once both parts are up, so ready() is never true for a half-built setup and a failed
  // one is tried again on the next call.
  context_ = ctx;
  window_ = window;
  glContext_ = gl;
  Log::Info("GUI: Dear ImGui ready");
  return true;
}

void ImGuiBackend::Shutdown() {
  // Makes repeated calls harmless, including the destructor's when nothing was ever set up.
  if (!context_) return;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  // GL objects belong to the context they were made in: delete them only there. With another
  // context current, release it for the call (GL calls without a context do nothing).
  SDL_Window* curWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext curGl = SDL_GL_GetCurrentContext();
  const bool other = curGl && curGl != glContext_;
  if (other) SDL_GL_MakeCurrent(curWindow, nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  if (other) SDL_GL_MakeCurrent(curWindow, curGl);
  // Safe after the video subsystem went: SDL only compares the cursor pointers it is given.
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
  context_ = window_ = glContext_ = nullptr;
}

void ImGuiBackend::ProcessEvent(const void* sdlEvent) {
  if (!context_ || !sdlEvent) return;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

std::vector<std::pair<std::size_t, GuiSystem::Result>> ImGuiBackend::Draw(const std::vector<GuiCommand>& commands) {
  std::vector<std::pair<std::size_t, GuiSystem::Result>> out;
  if (!context_) return out;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  // Both backends start their frame before ImGui does, because the SDL one supplies the display
  // size and input that NewFrame and the layers below use.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav;
  // One full-screen layer per depth, back to front, so that hovering and clicks go to the top.
  std::size_t i = 0;
  while (i < commands.size()) {
    const int depth = commands[i].depth;
    // ImGui identifies a window by its name, so deriving it from the depth gives each layer the
    // same window from frame to frame.
    const std::string name = "##gui_depth_" + std::to_string(depth);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(display);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin(name.c_str(), nullptr, flags);
    // ImGui remembers window order between frames, so it is set anew each time: depths 5, 0, -1
    // are raised in that order, leaving -1 on top.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    // Takes one run of equal depths and relies on the list being sorted by depth.
    for (; i < commands.size() && commands[i].depth == depth; ++i) {
      const GuiCommand& c = commands[i];
      // Owner and position together form the ID scope, so two buttons that both read "OK" stay
      // separate controls.
      ImGui::PushID(static_cast<int>(c.owner.index));
      ImGui::PushID(c.index);
      // ImGui gives a size of zero a special meaning, so each side is at least one pixel.
      const ImVec2 a(c.rect.x, c.rect.y), size(std::max(1.0f, c.rect.width), std::max(1.0f, c.rect.height));
      // Scales the text of ImGui's own widgets: fontSize 26 gives 26 / 13 = 2. TextIn passes its
      // pixel size directly instead.
      const float scale = c.fontSize > 0 ? static_cast<float>(c.fontSize) / kDefaultFontPixels : 1.0f;
      ImGui::SetWindowFontScale(scale);
      ImGui::PushStyleColor(ImGuiCol_Text, ToIm(c.textColor));
      ImGui::SetCursorScreenPos(a);
      // Carries kind and rectangle because GuiSystem::Find rejects a result when either differs.
      // It is returned only if the user acted; otherwise the control's call falls back to its
      // input.
      GuiSystem::Result r{c.kind, c.rect};
      switch (c.kind) {
        case GuiCommand::Kind::Label:
          TextIn(c, false);
          break;
        case GuiCommand::Kind::Box: {
          ImDrawList* dl = ImGui::GetWindowDrawList();
          dl->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), ToU32(c.backgroundColor), 3.0f);
          TextIn(c, true);
          break;
        }
        case GuiCommand::Kind::Button:
          ImGui::PushStyleColor(ImGuiCol_Button, ToIm(c.backgroundColor));
          ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToIm(Scale(c.backgroundColor, 1.25f)));
          ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToIm(Scale(c.backgroundColor, 0.8f)));
          if (ImGui::Button(c.text.c_str(), size)) {
            r.value = 1;
            out.emplace_back(i, r);
          }
          ImGui::PopStyleColor(3);
          break;
        case GuiCommand::Kind::Toggle: {
          bool v = c.value != 0;
          // Checkbox flips v itself on a click, so v already holds the new state.
          if (ImGui::Checkbox(c.text.c_str(), &v)) {
            r.value = v ? 1.0f : 0.0f;
            out.emplace_back(i, r);
          }
          break;
        }
        case GuiCommand::Kind::Slider: {
          float v = c.value;
          ImGui::SetNextItemWidth(size.x);
          ImGui::PushStyleColor(ImGuiCol_FrameBg, ToIm(c.backgroundColor));
          // The bounds are ordered as in GUI::HorizontalSlider, so a reversed range still grows to
          // the right. The empty format hides the number.
          if (ImGui::SliderFloat("##slider", &v, std::min(c.min, c.max), std::max(c.min, c.max), "")) {
            r.value = v;
            out.emplace_back(i, r);
          }
          ImGui::PopStyleColor();
          break;
        }
        case GuiCommand::Kind::TextField: {
          std::array<char, 1024> buf{};
          // Copies at most 1023 bytes into the zeroed buffer, which leaves a terminator.
          const std::size_t n = std::min(c.text.size(), buf.size() - 1);
          std::memcpy(buf.data(), c.text.data(), n);
          std::size_t cap = buf.size();
          // ImGui counts the terminator in the buffer size, so a maxLength of 8 gives a cap of 9.
          if (c.maxLength >= 0) cap = std::min(cap, static_cast<std::size_t>(c.maxLength) + 1);
          ImGui::SetNextItemWidth(size.x);
          ImGui::PushStyleColor(ImGuiCol_FrameBg, ToIm(c.backgroundColor));
          if (ImGui::InputText("##field", buf.data(), cap)) {
            r.text = buf.data();
            out.emplace_back(i, r);
          }
          ImGui::PopStyleColor();
          break;
        }
      }
      ImGui::PopStyleColor();
      ImGui::PopID();
      ImGui::PopID();
    }
    ImGui::End();
    ImGui::PopStyleVar();
  }
  // Ends the ImGui frame and builds the draw data that the OpenGL renderer then reads.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  return out;
}

}  // namespace engine
