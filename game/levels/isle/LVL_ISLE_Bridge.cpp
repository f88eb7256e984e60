/*
 * Runs the bridge through its stages and swings its deck and ropes with a cosine whose amplitude
 * eases towards a target. Each frame the stage step comes first, so an amplitude set by a stage
 * change shows in the same frame's swing. Broken small trunks start the sag, which opens the big
 * trunks to hits; those hits lower the health that the stage step watches. The swing state is
 * shared: stage changes and trunk hits write to it, the swing step plays it out.
 */
#include "game/levels/isle/LVL_ISLE_Bridge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/QorCONSTS.h"
#include "game/items/BreakableItem.h"

namespace qor {

namespace {
constexpr const char* kSmash = "event:/LEVELS/WESTERN/ENVIROMENT/Bridge_Smash";

void ShakeCamera(float duration, float strength) {
  if (CameraManager* cm = CameraManager::Current()) cm->Shake(duration, strength, true);
}

void DropTo(engine::Object* root, float y) {
  if (!root) return;
  engine::Tweens::LocalMoveY(root->transform(), y, 1.0f).SetEase(engine::Ease::InOutElastic);
}
}  // namespace

// A reference that no longer resolves counts as broken, so a destroyed trunk still adds to the
// total. An empty list gives 0.
int LVL_ISLE_Bridge::BrokenSmallTrunks() const {
  return static_cast<int>(std::count_if(smallTrunks.begin(), smallTrunks.end(), [](const engine::Ref<BreakableItem>& t) {
    const BreakableItem* b = t.Get();
    return !b || b->broken();
  }));
}

void LVL_ISLE_Bridge::Update() {
  StageStep();
  SwingStep();
}

void LVL_ISLE_Bridge::StageStep() {
  _stateTime += engine::Time::deltaTime();
  engine::Object* root = bridgeRoot.Get();
  switch (state) {
    case STATE::FIRST: {
      const int broken = BrokenSmallTrunks();
      // Shakes once per change in the count, not once per frame while it stays the same.
      if (broken != _lastBrokenSTCount) {
        _lastBrokenSTCount = broken;
        if (root) engine::Tweens::ShakePosition(root->transform(), 0.5f, 0.4f, 10, 90.0f, false, true);
        engine::Log::Infof("LVL_ISLE_Bridge: {} small trunks down", broken);
      }
      if (broken < 3) break;
      DropTo(root, -3.39f);
      // State, clock and wave are set before the event is raised, so a listener that reads them
      // sees the new stage.
      state = STATE::FIRST_TO_SECOND;
      _stateTime = 0.0f;
      waveAmp = 3.0f;
      waveTarget = 0.1f;
      ShakeCamera(0.7f, 2.0f);
      engine::Log::Info("LVL_ISLE_Bridge: the bridge sags");
      OnSecond.Raise();
      break;
    }
    case STATE::FIRST_TO_SECOND:
      // Waits out the one-second drop started by DropTo before the big trunks can be hit.
      if (_stateTime <= 1.0f) break;
      BigTrunksHittable(true);
      state = STATE::SECOND;
      break;
    case STATE::SECOND:
      // At 2 points a hit, the starting 10 take five damaging hits; the stage ends on the next
      // update after the fifth.
      if (_hp > 0.0f) break;
      BigTrunksHittable(false);
      if (AudioManager* a = AudioManager::instance()) a->PlayEvent(kSmash, transform().position(), 1.0f);
      DropTo(root, -9.0f);
      waveTarget = 0.0f;
      state = STATE::BREAKING;
      _stateTime = 0.0f;
      engine::Log::Info("LVL_ISLE_Bridge: the bridge breaks");
      OnBreak.Raise();
      break;
    case STATE::BREAKING:
      // The models are swapped 0.7 s into the one-second drop, while the deck is still moving.
      if (_stateTime <= 0.7f) break;
      ShakeCamera(0.7f, 0.5f);
      if (engine::Object* o = staticGO.Get()) o->SetActive(false);
      if (engine::Object* o = breakGO.Get()) o->SetActive(true);
      state = STATE::BROKEN;
      break;
    case STATE::BROKEN:
      break;
  }
}

void LVL_ISLE_Bridge::SwingStep() {
  const float c = std::cos(waveTime) * waveAmp;
  const float dt = engine::Time::deltaTime();
  if (engine::Object* root = bridgeRoot.Get()) {
    // Reads the position back and replaces x alone, so the height set by the DropTo tween is kept.
    engine::Vector3 p = root->transform().localPosition();
    p.x = c;
    root->transform().SetLocalPosition(p);
  }
  waveTime += dt;
  // Closes a share dt of the gap: from 3 towards 0.1 with dt 0.02 gives 2.942. The clamp stops a
  // frame longer than a second from overshooting the target.
  waveAmp += (waveTarget - waveAmp) * std::clamp(dt, 0.0f, 1.0f);
  if (engine::Object* r = ropeDX.Get()) r->transform().SetLocalEulerAngles({0.0f, -2.0f * c, 0.0f});
  if (engine::Object* r = ropeSX.Get()) r->transform().SetLocalEulerAngles({0.0f, 2.0f * c, 0.0f});
}

// Called with true on entering SECOND and with false on leaving it, so each subscription has its
// matching removal.
void LVL_ISLE_Bridge::BigTrunksHittable(bool on) {
  for (const auto& ref : bigTrunks) {
    BreakableItem* t = ref.Get();
    if (!t) continue;
    if (auto* col = t->gameObject()->GetComponent<engine::Collider>()) col->SetEnabled(on);
    if (on)
      t->OnHit.Subscribe(this, &LVL_ISLE_Bridge::hBigTrunkHit);
    else
      t->OnHit.Remove(this, &LVL_ISLE_Bridge::hBigTrunkHit);
    t->attractAI = on;
  }
}

void LVL_ISLE_Bridge::hBigTrunkHit(BreakableItem* trunk) {
  // cos(3) is about -0.99, so a hit restarts the swing near its negative end with amplitude 1.
  waveTime = 3.0f;
  waveAmp = 1.0f;
  // Damage needs a different trunk from the remembered one. Trunk A at 0 s does none, B at 0.4 s
  // takes 2; A's reset at 0.5 s then clears the memory, so A at 0.6 s again does none.
  if (_lastTrunk && _lastTrunk.Get() != trunk) {
    _hp -= 2.0f;
    engine::Log::Infof("LVL_ISLE_Bridge: hit, health {}", _hp);
    if (Game* g = Game::instance()) g->StartRoutine(WhiteFlash(), this);
  }
  _lastTrunk = trunk;
  // Each hit closes its own window (its own schedule, none replaced): a later hit does not hold the
  // memory open longer.
  Invoke("ResetBigTrunkHit#" + std::to_string(++_hitSchedules), [this] { ResetBigTrunkHit(); }, 0.5f);
}

void LVL_ISLE_Bridge::SetFlash(float v) {
  for (const auto& r : _renderers)
    if (engine::Renderer* rend = r.Get())
      if (engine::Material* m = rend->material()) m->SetFloat("_WhiteFlash", v);
}

engine::Routine LVL_ISLE_Bridge::WhiteFlash() {
  // Gathers the renderers on the first flash and reuses the list afterwards; ones destroyed since
  // are skipped in SetFlash.
  if (!_renderersCollected) {
    _renderersCollected = true;
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(r);
  }
  // Two flashes; the last value must be 0 or the bridge would stay white.
  for (float v : {1.0f, 0.0f, 1.0f, 0.0f}) {
    SetFlash(v);
    co_await QorCONSTS::WAIT_FOR_SECONDS_005;
  }
}

void LVL_ISLE_Bridge::Register(engine::TypeRegistry& reg) {
  using B = LVL_ISLE_Bridge;
  reg.Class<B>("LVL_ISLE_Bridge")
      .Field("smallTrunks", &B::smallTrunks)
      .Field("bigTrunks", &B::bigTrunks)
      .Field("bridgeRoot", &B::bridgeRoot)
      .Field("ropeDX", &B::ropeDX)
      .Field("ropeSX", &B::ropeSX)
      .Field("waveTime", &B::waveTime)
      .Field("waveAmp", &B::waveAmp)
      .Field("waveTarget", &B::waveTarget)
      .Field("staticGO", &B::staticGO)
      .Field("breakGO", &B::breakGO)
      .Field("left", &B::left)
      .Field("right", &B::right)
      .Method("ResetBigTrunkHit", &B::ResetBigTrunkHit);
}

}  // namespace qor
