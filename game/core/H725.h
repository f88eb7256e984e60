#pragma once
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Renderer;
class RenderTexture;
class Texture;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A ring of recorded frames of the game view that the pause screen plays back and forwards on a
/// screen quad. Nothing starts its routine by itself; the frame textures are scene data.
class H725 : public engine::Component {
 public:
  enum class PLAY_STATE { REC = 0, STOP = 1, PLAYBACK = 2, PLAYFWD = 3 };
  enum class CHECKSTATE { NONE = 0, END_REACHED = 1, CURRENT_REACHED = 2 };

  /// The ring of recorded frames.
  std::vector<std::shared_ptr<engine::RenderTexture>> _frames;
  /// Ring size (never more than the frames there are).
  int _framesQty = 1;
  int _currentFrame = 0;
  int _playBackFrame = 0;
  /// Seconds between steps.
  float ms = 1.0f / 60.0f;
  /// Frames advanced per step.
  int frameInc = 1;
  PLAY_STATE state = PLAY_STATE::STOP;
  /// The texture recorded from; the game camera's target texture when not set.
  std::shared_ptr<engine::RenderTexture> targetTexture;
  CHECKSTATE _checkState = CHECKSTATE::NONE;

  /// Stores the quad and remembers its own texture.
  void SetScreenQuadRenderer(engine::Renderer* r);
  [[nodiscard]] engine::Renderer* screenQuadRenderer() const { return _screenQuadRenderer.Get(); }

  /// The recording and playback routine.
  engine::Routine Rec();
  /// One pass of the routine; returns how many waits of `ms` follow it.
  int Step();

  void Start() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] int RingSize() const;
  void Show(int frame);
  engine::Ref<engine::Renderer> _screenQuadRenderer;
  std::shared_ptr<engine::Texture> _defaultScreenQuadTexture;
};

}  // namespace qor
