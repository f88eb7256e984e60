#pragma once
#include <string>

#include "engine/base/Math.h"

namespace engine {
class SpriteAnimator;
}

namespace qor {

/// Where a sprite frame's attach point lies in the world for the trailer props that follow a hand:
/// the animator's position moved by the point's offset from the frame pixel (xOffset, yOffset), at
/// the camera's pixels per unit (sprite pixels grow downwards). The z is the animator's.
[[nodiscard]] engine::Vector3 KSAttachPosition(const engine::Vector3& animatorPosition, engine::Vector2 px,
                                               float xOffset, float yOffset);

/// The attach point `libraryID` of the animator's current sprite frame, in the frame tracker's pixels
/// (the table's point, else the frame's own; (0, 0) when the frame has none or nothing is shown).
[[nodiscard]] engine::Vector2 KSCurrentFramePoint(engine::SpriteAnimator& animator, const std::string& libraryID);

}  // namespace qor
