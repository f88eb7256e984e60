#pragma once
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Object;
}

namespace qor {

/// A message drawn by a camera of its own above every other, so it shows whatever the scene under it
/// draws (or fails to draw). It outlives scene loads: a notice given just before a load stays up over
/// the next scene until its owner takes it down, or `seconds` of unscaled time have passed.
namespace ScreenNotice {

/// The notice's root object on the "Notice" layer (kept over loads). `opaque` clears the screen to
/// black behind it; otherwise it draws over the picture. With `seconds` above 0 it removes itself.
engine::Object* Create(const std::string& name, bool opaque, float seconds = 0.0f);

/// A centred line `y` pixels above the middle of a 720-pixel-high screen: the sentence `sentenceID`
/// in the player's language and its font (following a change of language). With `shadowed`, a black
/// outline keeps it readable over a busy picture.
void AddLine(engine::Object& notice, const std::string& sentenceID, float y, float size, const engine::Color& color,
             bool shadowed = false);
/// A one-line message over the screen for `seconds`: the sentence `sentenceID`, outlined. A message
/// of the same `name` still up is replaced.
engine::Object* Say(const std::string& name, const std::string& sentenceID, float seconds);
/// The same with a text of its own (a name), not translated.
void AddPlainLine(engine::Object& notice, const std::string& text, float y, float size, const engine::Color& color,
                  bool shadowed = false);

}  // namespace ScreenNotice

}  // namespace qor
