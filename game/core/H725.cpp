/*
 * Records the game view into a ring of textures and plays it on a screen quad, backwards from the
 * newest frame and then forwards again. Rec() drives it: it calls Step() in a loop and sleeps for
 * as many `ms` as Step() asks. `_currentFrame` is the next slot to record into, so once the ring
 * has filled it is also the oldest picture, and playback measures its turning points against it. A
 * change of `state` from outside takes effect at the next Step().
 */
#include "game/core/H725.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/core/CameraManager.h"

namespace qor {

// A `_framesQty` of 300 over 120 textures gives 120, and a negative one gives 0.
int H725::RingSize() const {
  // The ring never reaches past the textures the scene gave it.
  return std::clamp(_framesQty, 0, static_cast<int>(_frames.size()));
}

// Call this before Show() has drawn on the quad, or a recorded frame is remembered as the quad's
// own texture.
void H725::SetScreenQuadRenderer(engine::Renderer* r) {
  _screenQuadRenderer = r;
  engine::Material* m = r ? r->material() : nullptr;
  _defaultScreenQuadTexture = m ? m->mainTexture() : nullptr;
}

void H725::Show(int frame) {
  engine::Renderer* r = _screenQuadRenderer.Get();
  engine::Material* m = r ? r->material() : nullptr;
  if (m && frame >= 0 && frame < static_cast<int>(_frames.size())) m->SetMainTexture(_frames[static_cast<std::size_t>(frame)]);
}

void H725::Start() { gameObject()->SetActive(false); }

int H725::Step() {
  const int n = RingSize();
  // An empty ring must leave here: further down `% n` would divide by zero, and the wrap loop,
  // adding 0, would never end.
  if (n <= 0 && state != PLAY_STATE::STOP) return 1;
  switch (state) {
    case PLAY_STATE::REC: {
      _checkState = CHECKSTATE::NONE;
      if (!targetTexture)
        if (CameraManager* cam = CameraManager::Current())
          if (engine::Camera* gc = cam->gameCamera.Get()) targetTexture = gc->targetTexture();
      if (targetTexture && _frames[static_cast<std::size_t>(_currentFrame)])
        engine::Graphics::Blit(targetTexture.get(), _frames[static_cast<std::size_t>(_currentFrame)].get());
      _currentFrame = (_currentFrame + 1) % n;
      _playBackFrame = _currentFrame;
      return 1;
    }
    case PLAY_STATE::PLAYBACK: {
      _checkState = CHECKSTATE::NONE;
      _playBackFrame -= frameInc;
      while (_playBackFrame < 0) _playBackFrame += n;
      int waits = 1;
      // With n = 10, `_currentFrame` = 4 and `frameInc` = 1, the quad shows 3, 2, 1, 0, 9 and so
      // on down to 4, where it turns.
      if (_playBackFrame == _currentFrame) {
        state = PLAY_STATE::PLAYFWD;
        waits = 2;  // the extra 1/60 s wait at the turn
      }
      Show(_playBackFrame);
      return waits;
    }
    case PLAY_STATE::PLAYFWD: {
      _playBackFrame += frameInc;
      if (_playBackFrame >= n) {
        _checkState = CHECKSTATE::END_REACHED;
        _playBackFrame = 0;
      }
      Show(_playBackFrame);
      if (frameInc > 1) {
        if (_checkState == CHECKSTATE::END_REACHED) {
          engine::Log::Info("FWD " + std::to_string(_playBackFrame));
          if (_playBackFrame >= _currentFrame) engine::Log::Info("REACHED END");
        }
        if (_playBackFrame >= _currentFrame) _checkState = CHECKSTATE::CURRENT_REACHED;
        return 2;
      }
      // In the same example the forward run goes 5 to 9, wraps to 0, and turns back at 2, since 2
      // + 2 == 4.
      if (_currentFrame == _playBackFrame + 2) {
        engine::Log::Info("SWAP");
        if (engine::Renderer* r = _screenQuadRenderer.Get())
          if (engine::Material* m = r->material()) m->SetMainTexture(_defaultScreenQuadTexture);
        state = PLAY_STATE::PLAYBACK;
        return 2;
      }
      return 1;
    }
    case PLAY_STATE::STOP: return 1;
  }
  return 1;
}

engine::Routine H725::Rec() {
  co_await engine::WaitForSeconds{1.0f};
  state = PLAY_STATE::REC;
  // Step() returns at least 1 on every path, so each pass suspends; a 0 would spin here without
  // yielding.
  for (;;) {
    const int waits = Step();
    for (int i = 0; i < waits; ++i) co_await engine::WaitForSeconds{ms};
  }
}

void H725::Register(engine::TypeRegistry& reg) {
  reg.Enum<PLAY_STATE>("H725.PLAY_STATE", {{"REC", PLAY_STATE::REC}, {"STOP", PLAY_STATE::STOP},
                                           {"PLAYBACK", PLAY_STATE::PLAYBACK}, {"PLAYFWD", PLAY_STATE::PLAYFWD}});
  reg.Class<H725>("H725")
      .Base<engine::Component>()
      .Field("_framesQty", &H725::_framesQty)
      .Field("ms", &H725::ms)
      .Field("frameInc", &H725::frameInc)
      .Field("state", &H725::state);
}

}  // namespace qor
