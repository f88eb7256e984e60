/*
 * Turns control calls into commands recorded with the running GuiSystem; the interactive ones then
 * look up what the user did to the same control in the previous pass. A control is recognised by
 * the behaviour drawing it and its position among that behaviour's calls, so OnGUI has to keep its
 * call order steady between frames for a result to arrive. Colours and skin are read when a
 * control is recorded, so setters affect only later controls.
 */
#include "engine/gui/Gui.h"

#include <algorithm>

#include "engine/gui/GuiBehaviour.h"
#include "engine/gui/GuiSystem.h"

namespace engine {
namespace {

GuiSystem* Pass() {
  GuiSystem* s = GuiSystem::Current();
  return s && s->inPass() ? s : nullptr;
}

/// Outside a pass the setters still work on a state of their own, so reads match writes.
GuiSystem::State& Loose() {
  // Never reset by a pass, unlike the system's own state, which RunPass replaces before each
  // OnGUI.
  static GuiSystem::State s;
  return s;
}

GuiSystem::State& St() {
  GuiSystem* s = Pass();
  return s ? s->state() : Loose();
}

GuiCommand Make(GuiSystem& s, GuiCommand::Kind kind, const GuiRect& r, std::string_view text, bool button) {
  const GuiSystem::State& st = s.state();
  GuiCommand c;
  c.kind = kind;
  c.rect = r;
  c.text = std::string(text);
  c.textColor = st.color * st.content * st.skin.textColor;
  // The tints multiply the skin's colour: with both white, a default button's red stays 1 * 1 *
  // 0.3 = 0.3.
  c.backgroundColor = st.color * st.background * (button ? st.skin.buttonColor : st.skin.boxColor);
  c.fontSize = st.skin.fontSize;
  return c;
}

}  // namespace

void GUI::Label(const GuiRect& r, std::string_view text) {
  if (GuiSystem* s = Pass()) s->Record(Make(*s, GuiCommand::Kind::Label, r, text, false));
}

void GUI::Box(const GuiRect& r, std::string_view text) {
  if (GuiSystem* s = Pass()) s->Record(Make(*s, GuiCommand::Kind::Box, r, text, false));
}

bool GUI::Button(const GuiRect& r, std::string_view text) {
  GuiSystem* s = Pass();
  if (!s) return false;
  // The reference points into the frame's vector, which the next Record may reallocate, so it is
  // used at once.
  const GuiCommand& c = s->Record(Make(*s, GuiCommand::Kind::Button, r, text, true));
  const GuiSystem::Result* res = s->Find(c);
  return res && res->value != 0;
}

bool GUI::Toggle(const GuiRect& r, bool value, std::string_view text) {
  GuiSystem* s = Pass();
  if (!s) return value;
  GuiCommand c = Make(*s, GuiCommand::Kind::Toggle, r, text, true);
  c.value = value ? 1.0f : 0.0f;
  const GuiSystem::Result* res = s->Find(s->Record(std::move(c)));
  // A result is reported for one pass only; the caller must store the returned state and pass it
  // in next time, or the toggle falls back.
  return res ? res->value != 0 : value;
}

float GUI::HorizontalSlider(const GuiRect& r, float value, float min, float max) {
  // std::clamp needs ordered bounds, and callers may pass a reversed range: min 10 and max 0 give
  // lo 0 and hi 10.
  const float lo = std::min(min, max), hi = std::max(min, max);
  GuiSystem* s = Pass();
  if (!s) return value;
  GuiCommand c = Make(*s, GuiCommand::Kind::Slider, r, {}, false);
  c.value = std::clamp(value, lo, hi);
  c.min = min;
  c.max = max;
  const GuiSystem::Result* res = s->Find(s->Record(std::move(c)));
  return res ? std::clamp(res->value, lo, hi) : value;
}

std::string GUI::TextField(const GuiRect& r, std::string_view text, int maxLength) {
  GuiSystem* s = Pass();
  if (!s) return std::string(text);
  GuiCommand c = Make(*s, GuiCommand::Kind::TextField, r, text, false);
  c.maxLength = maxLength;
  const GuiSystem::Result* res = s->Find(s->Record(std::move(c)));
  std::string out = res ? res->text : std::string(text);
  if (maxLength >= 0 && out.size() > static_cast<std::size_t>(maxLength)) out.resize(static_cast<std::size_t>(maxLength));
  return out;
}

void GUI::SetColor(Color c) { St().color = c; }
Color GUI::color() { return St().color; }
void GUI::SetBackgroundColor(Color c) { St().background = c; }
Color GUI::backgroundColor() { return St().background; }
void GUI::SetContentColor(Color c) { St().content = c; }
Color GUI::contentColor() { return St().content; }
void GUI::SetSkin(const GuiSkin& skin) { St().skin = skin; }
void GUI::ResetSkin() { St().skin = GuiSkin{}; }
// Refers to live state that later setters and the next OnGUI overwrite; copy it to keep a skin.
const GuiSkin& GUI::skin() { return St().skin; }

void GUI::SetDepth(int d) {
  // The depth is stored in the behaviour and read by RunPass after OnGUI returns, so it also
  // applies to controls recorded before this call.
  if (GuiSystem* s = Pass(); s && s->current()) s->current()->SetGuiDepth(d);
}

int GUI::depth() {
  GuiSystem* s = Pass();
  return s && s->current() ? s->current()->guiDepth() : 0;
}

}  // namespace engine
