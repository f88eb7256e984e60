/*
 * Finds the attach point of the frame an animator is showing and turns such a frame pixel into a
 * world position, so that props can follow a hand.
 */
#include "game/tools/KSCommon.h"

#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteCollection.h"
#include "game/core/CameraManager.h"
#include "game/core/SpriteAnimatorFrameTracker.h"

namespace qor {

engine::Vector3 KSAttachPosition(const engine::Vector3& p, engine::Vector2 px, float xOffset, float yOffset) {
  constexpr float ppm = CameraManager::PIXELS_PER_METERS;
  // Pixel y grows downwards, so its difference is taken the other way round: with yOffset 200, a
  // point at y 150 lies 50 pixels above p.
  return {p.x + (px.x - xOffset) / ppm, p.y + (yOffset - px.y) / ppm, p.z};
}

engine::Vector2 KSCurrentFramePoint(engine::SpriteAnimator& animator, const std::string& libraryID) {
  const engine::BaseSprite* sprite = animator.sprite();
  if (!sprite) return engine::Vector2(0.0f);
  const std::string frame = sprite->CurrentSpriteName();
  if (frame.empty()) return engine::Vector2(0.0f);
  const float ppu = sprite->collection() ? sprite->collection()->pixelsPerUnit : CameraManager::PIXELS_PER_METERS;
  return SpriteAnimatorFrameTracker::instance()->GetFramePoint(libraryID, frame, sprite->CurrentSprite(), ppu).point;
}

}  // namespace qor
