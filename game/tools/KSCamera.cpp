/*
 * Runs the staging tools of a cutscene scene: picking a shot, following two characters with a
 * zooming camera, cycling sets and clothing colours, and tuning screen effects live. KSUI and
 * KSStartTimeline hand control back and forth by switching each other's objects on and off.
 * KSCamerafollow eases position and zoom every frame, while two small components steer it just by
 * writing its forceOrthoSize and target fields. KSConfigPostprocess edits its own copies of the
 * effect values, and Apply carries them to the effects.
 */
#include "game/tools/KSCamera.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"

namespace qor {

using engine::GUI;
using engine::Input;
using engine::KeyCode;
using engine::Vector3;

// ---- shot picker and shots ------------------------------------------------------------------

void KSUI::Awake() {
  for (auto& shot : Kscenes)
    if (KSStartTimeline* s = shot.Get()) {
      // The link back lets a shot reopen this picker on Escape, so it must be set before any shot
      // is picked. All shots start switched off.
      s->ui = this;
      s->gameObject()->SetActive(false);
    }
}

void KSUI::Pick(int i) {
  // An index outside the list is ignored, leaving the picker open.
  if (i < 0 || i >= static_cast<int>(Kscenes.size())) return;
  if (KSStartTimeline* s = Kscenes[static_cast<std::size_t>(i)].Get()) s->gameObject()->SetActive(true);
  // The picker hides itself while a shot is on; KSStartTimeline::Update is what brings it and the
  // cursor back.
  gameObject()->SetActive(false);
  engine::Screen::SetCursorVisible(false);
}

void KSUI::OnGUI() {
  for (std::size_t i = 0; i < Kscenes.size(); ++i) {
    KSStartTimeline* s = Kscenes[i].Get();
    if (!s) continue;
    // The row follows the list index, so an empty slot leaves a gap and the other buttons keep
    // their places: index 2 sits at y 80.
    if (GUI::Button({10, 10 + 35.0f * static_cast<float>(i), 200, 32}, s->gameObject()->name))
      Pick(static_cast<int>(i));
  }
  if (GUI::Button({300, 10, 200, 32}, "RISSA!")) engine::SceneManager::LoadScene(kBrawlScene);
}

void KSUI::Register(engine::TypeRegistry& reg) {
  reg.Class<KSUI>("KSUI").Base<engine::GuiBehaviour>().Field("Kscenes", &KSUI::Kscenes);
}

// Without a director on the same object the reference stays empty and J does nothing, while Escape
// still works.
void KSStartTimeline::Awake() { director = gameObject()->GetComponent<engine::PlayableDirector>(); }

void KSStartTimeline::Update() {
  if (Input::GetKeyDown(KeyCode::J)) {
    if (engine::PlayableDirector* d = director.Get()) {
      // Stopped and rewound before playing, so J restarts the shot from time 0 even in the middle
      // of playback.
      d->Stop();
      d->SetTime(0);
      d->Play();
    }
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    if (KSUI* picker = ui.Get()) picker->gameObject()->SetActive(true);
    // The shot switches itself off even when no picker is linked, and the cursor is shown in both
    // cases.
    gameObject()->SetActive(false);
    engine::Screen::SetCursorVisible(true);
  }
}

void KSStartTimeline::Register(engine::TypeRegistry& reg) {
  reg.Class<KSStartTimeline>("KSStartTimeline").Base<engine::Component>();
}

// ---- camera ---------------------------------------------------------------------------------

float KSCamerafollow::StepZoom(float D) {
  // Picks one of three camera sizes with separate thresholds for growing and shrinking, so a
  // distance hovering near one threshold does not make the zoom flicker. D is a squared distance,
  // so dmin, dmid, dmax and margin are in squared units too: characters 5 units apart give 25.
  // With dmin 10, dmid 20, dmax 30 and margin 2, state 0 grows above 20, but state 1 shrinks only
  // below 8.
  switch (stateOrtho) {
    case 0:
      // Growing goes one state per call: a D already beyond dmax still gives the middle size now
      // and the largest on the next call.
      if (D > dmid) {
        stateOrtho = 1;
        return midOrthoSize;
      }
      return minOrthoSize;
    case 1:
      if (D > dmax) {
        stateOrtho = 2;
        return maxOrthoSize;
      }
      if (D < dmin - margin) {
        stateOrtho = 0;
        return minOrthoSize;
      }
      return midOrthoSize;
    case 2:
      // The nearer threshold is tested first, because a D this small would normally pass the next
      // test too and stop at the middle size. With dmid 20, dmax 30 and margin 2, D 15 goes
      // straight to state 0 and D 19 to state 1.
      if (D < dmid - margin) {
        stateOrtho = 0;
        return minOrthoSize;
      }
      if (D < dmax - margin) {
        stateOrtho = 1;
        return midOrthoSize;
      }
      return maxOrthoSize;
    // stateOrtho is a registered field, so it may hold another number; the smallest size is then
    // used and the state stays unchanged.
    default:
      return minOrthoSize;
  }
}

void KSCamerafollow::Update() {
  engine::Object* g = gorm.Get();
  engine::Object* v = valix.Get();
  // Both characters are required even when a separate target is followed, since the zoom is
  // measured between them.
  if (!g || !v) return;
  const Vector3 gp = g->transform().position();
  const Vector3 vp = v->transform().position();
  Vector3 followed = (gp + vp) * 0.5f;
  // The target replaces the midpoint only while it is active in the hierarchy; switching it off
  // returns the camera to the pair.
  if (engine::Object* t = target.Get(); t && t->activeInHierarchy()) followed = t->transform().position();

  const float dt = engine::Time::deltaTime();
  // A larger delay makes the camera quicker: with dt 0.02 and delay 5 it covers a tenth of the gap
  // each frame. The clamp keeps a long frame from passing the goal.
  const float k = std::clamp(dt * delay, 0.0f, 1.0f);
  Vector3 p = transform().position();
  p += (followed + offset - p) * k;
  // A limit of 0 means no limit, so an edge at exactly 0 cannot be set. Clamping comes after the
  // easing, and the next frame eases on from the clamped position.
  if (LimitLeft != 0.0f && p.x < LimitLeft) p.x = LimitLeft;
  if (LimitTop != 0.0f && p.y > LimitTop) p.y = LimitTop;
  if (LimitRight != 0.0f && p.x > LimitRight) p.x = LimitRight;
  if (LimitBottom != 0.0f && p.y < LimitBottom) p.y = LimitBottom;
  transform().SetPosition(p);

  const Vector3 gap = gp - vp;
  const float D = glm::dot(gap, gap);
  engine::Log::Info(engine::FormatFloat(D) + " state: " + std::to_string(stateOrtho));
  // Run even while a forced size is in effect, so stateOrtho keeps up with the characters and the
  // right size is ready when the force ends.
  const float size = StepZoom(D);
  const float goal = forceOrthoSize != 0.0f ? forceOrthoSize : size;
  if (engine::Camera* cam = engine::Camera::main()) {
    const float s = cam->orthographicSize();
    // Closes the gap at a rate of 4 per second: with dt 0.02, a size of 5 heading for 10 becomes
    // 5.4. From a frame of 0.25 seconds upwards it lands on the goal at once.
    cam->SetOrthographicSize(s + (goal - s) * std::clamp(dt * 4.0f, 0.0f, 1.0f));
  }
}

void KSCamerafollow::Register(engine::TypeRegistry& reg) {
  reg.Class<KSCamerafollow>("KSCamerafollow")
      .Base<engine::Component>()
      .Field("gorm", &KSCamerafollow::gorm)
      .Field("valix", &KSCamerafollow::valix)
      .Field("target", &KSCamerafollow::target)
      .Field("offset", &KSCamerafollow::offset)
      .Field("delay", &KSCamerafollow::delay)
      .Field("forceOrthoSize", &KSCamerafollow::forceOrthoSize)
      .Field("minOrthoSize", &KSCamerafollow::minOrthoSize)
      .Field("midOrthoSize", &KSCamerafollow::midOrthoSize)
      .Field("maxOrthoSize", &KSCamerafollow::maxOrthoSize)
      .Field("dmin", &KSCamerafollow::dmin)
      .Field("dmid", &KSCamerafollow::dmid)
      .Field("dmax", &KSCamerafollow::dmax)
      .Field("margin", &KSCamerafollow::margin)
      .Field("stateOrtho", &KSCamerafollow::stateOrtho)
      .Field("LimitRight", &KSCamerafollow::LimitRight)
      .Field("LimitLeft", &KSCamerafollow::LimitLeft)
      .Field("LimitTop", &KSCamerafollow::LimitTop)
      .Field("LimitBottom", &KSCamerafollow::LimitBottom);
}

void KSCameraForceOrthoSize::OnEnable() {
  if (KSCamerafollow* c = camFollow.Get()) c->forceOrthoSize = orthoSize;
}
void KSCameraForceOrthoSize::OnDisable() {
  // Zero is the follow camera's sign for no forced size, so this returns it to the distance-based
  // zoom, whichever component set the value last.
  if (KSCamerafollow* c = camFollow.Get()) c->forceOrthoSize = 0.0f;
}
void KSCameraForceOrthoSize::Register(engine::TypeRegistry& reg) {
  reg.Class<KSCameraForceOrthoSize>("KSCameraForceOrthoSize")
      .Base<engine::Component>()
      .Field("camFollow", &KSCameraForceOrthoSize::camFollow)
      .Field("orthoSize", &KSCameraForceOrthoSize::orthoSize);
}

void KSSwitchCameraTarget::OnEnable() {
  // Written once on enable and not restored on disable. An empty target here makes the camera
  // follow the midpoint again.
  if (KSCamerafollow* c = Cam.Get()) c->target = target;
}
void KSSwitchCameraTarget::Register(engine::TypeRegistry& reg) {
  reg.Class<KSSwitchCameraTarget>("KSSwitchCameraTarget")
      .Base<engine::Component>()
      .Field("Cam", &KSSwitchCameraTarget::Cam)
      .Field("target", &KSSwitchCameraTarget::target);
}

// ---- sets and colours -----------------------------------------------------------------------

namespace {
// Steps `index` round `colors` and sets the colour on the renderer's own material; an empty list
// leaves everything as it is.
void CycleColor(int& index, const std::vector<engine::Color>& colors, engine::MeshRenderer* r, const char* property) {
  if (colors.empty()) return;
  // The index moves before the colour is read: from 0 with three colours the presses give 1, 2, 0.
  // It also advances when there is no renderer to paint.
  index = (index + 1) % static_cast<int>(colors.size());
  if (!r) return;
  if (engine::Material* m = r->material()) m->SetColor(property, colors[static_cast<std::size_t>(index)]);
}
}  // namespace

void KSChangeScene::Update() {
  // The check for an empty list also guards the modulo below against dividing by zero.
  if (Input::GetKeyDown(KeyCode::K) && !scenes.empty()) {
    _currentScene = (_currentScene + 1) % static_cast<int>(scenes.size());
    for (auto& s : scenes)
      if (engine::Object* o = s.Get()) o->SetActive(false);
    // Switched on only after the whole list is off, so an object listed twice still ends up
    // visible.
    if (engine::Object* o = scenes[static_cast<std::size_t>(_currentScene)].Get()) o->SetActive(true);
  }
  if (Input::GetKeyDown(KeyCode::Alpha1)) CycleColor(_colorShirtGorm, shirtsGorm, GormRenderer.Get(), "_ShirtColor");
  if (Input::GetKeyDown(KeyCode::Alpha2))
    CycleColor(_colorTrousersGorm, TrousersGorm, GormRenderer.Get(), "_TrousersColor");
  if (Input::GetKeyDown(KeyCode::Alpha3)) {
    // Set before the colour is cycled and independent of it, so the key changes this multiplier
    // even when the shirt list is empty.
    if (engine::MeshRenderer* r = ValixTenderer.Get())
      if (engine::Material* m = r->material()) m->SetFloat("_ShirtColorMul", 1.0f);
    CycleColor(_colorShirtValix, shirtsValix, ValixTenderer.Get(), "_ShirtColor");
  }
  if (Input::GetKeyDown(KeyCode::Alpha4))
    CycleColor(_colorTrousersValix, TrousersValix, ValixTenderer.Get(), "_TrousersColor");
}

void KSChangeScene::Register(engine::TypeRegistry& reg) {
  reg.Class<KSChangeScene>("KSChangeScene")
      .Base<engine::Component>()
      .Field("GormRenderer", &KSChangeScene::GormRenderer)
      .Field("ValixTenderer", &KSChangeScene::ValixTenderer)
      .Field("scenes", &KSChangeScene::scenes)
      .Field("shirtsGorm", &KSChangeScene::shirtsGorm)
      .Field("TrousersGorm", &KSChangeScene::TrousersGorm)
      .Field("shirtsValix", &KSChangeScene::shirtsValix)
      .Field("TrousersValix", &KSChangeScene::TrousersValix);
}

// ---- effect tuner ---------------------------------------------------------------------------

void KSConfigPostprocess::Awake() {
  // A reference that is already assigned is kept; only empty ones are looked up on this object.
  // Any effect still missing is skipped by Apply and gets no rows in the panel.
  if (!vintage) vintage = gameObject()->GetComponent<engine::VintageFilter>();
  if (!bloom) bloom = gameObject()->GetComponent<engine::Bloom>();
  if (!hueSat) hueSat = gameObject()->GetComponent<engine::HueSaturation>();
  if (engine::VintageFilter* v = vintage.Get()) {
    // The value is stored twice: the plain field is what the slider edits, the underscored one is
    // what ResetParams returns to. The bloom values below work the same way.
    vintageAmount = _vintageAmount = v->amount;
    filter = v->filter;
  }
  if (engine::Bloom* b = bloom.Get()) {
    blurSize = _blurSize = b->blurSize;
    bloomIntensity = _bloomIntensity = b->intensity;
    bloomThreshold = _bloomThreshold = b->threshold;
  }
  if (engine::HueSaturation* h = hueSat.Get()) {
    hue = h->masterHue;
    saturation = h->masterSaturation;
    value = h->masterValue;
  }
  engine::Screen::SetCursorVisible(_visible);
}

// Pushes every working value at once to the effects that exist. A change to a working field has no
// visible result until this runs.
void KSConfigPostprocess::Apply() {
  if (engine::VintageFilter* v = vintage.Get()) {
    v->amount = vintageAmount;
    v->filter = filter;
  }
  if (engine::Bloom* b = bloom.Get()) {
    b->blurSize = blurSize;
    b->intensity = bloomIntensity;
    b->threshold = bloomThreshold;
  }
  if (engine::HueSaturation* h = hueSat.Get()) {
    h->masterHue = hue;
    h->masterSaturation = saturation;
    h->masterValue = value;
  }
}

void KSConfigPostprocess::ResetParams() {
  vintageAmount = _vintageAmount;
  filter = _filter;
  blurSize = _blurSize;
  bloomIntensity = _bloomIntensity;
  bloomThreshold = _bloomThreshold;
  hue = _hue;
  saturation = _saturation;
  value = _value;
  Apply();
}

void KSConfigPostprocess::FilterDown() {
  // Steps down no further than 2: 3 becomes 2, while 2 or less stays as it is. FilterUp stops at
  // the last filter index.
  if (filter > 2) --filter;
  Apply();
}

void KSConfigPostprocess::FilterUp() {
  if (filter < engine::VintageFilter::kFilterCount - 1) ++filter;
  Apply();
}

void KSConfigPostprocess::Update() {
  if (Input::GetKeyDown(KeyCode::H)) {
    // Panel and cursor share this one flag, so the sliders are never shown without a pointer to
    // move them.
    _visible = !_visible;
    engine::Screen::SetCursorVisible(_visible);
  }
  // Not tied to the panel's visibility, so R resets the values while it is hidden as well.
  if (Input::GetKeyDown(KeyCode::R)) ResetParams();
}

void KSConfigPostprocess::OnGUI() {
  if (!_visible) return;
  GUI::SetColor(engine::Color(0, 0, 0, 1));
  // J is handled by KSStartTimeline, not by this component.
  GUI::Label({10, 10, 300, 40}, "Press H to Show/Hide, J to start cutscene and R to reset params");
  // Draws one label and slider. v is a reference to a working field, so a move is stored directly,
  // and Apply runs only when the slider returns a different number.
  auto row = [&](float y, const char* label, float& v, const char* format, float lo, float hi) {
    GUI::Label({10, y, 200, 40}, std::string(label) + engine::FormatNumber(v, format));
    const float moved = GUI::HorizontalSlider({210, y, 200, 40}, v, lo, hi);
    if (moved != v) {
      v = moved;
      Apply();
    }
  };
  if (vintage) {
    row(50, "Vintage amount: ", vintageAmount, "#.#", 0.0f, 1.0f);
    GUI::Label({410, 50, 90, 40}, "Filter:");
    if (GUI::Button({500, 50, 40, 40}, "<")) FilterDown();
    GUI::Label({560, 50, 80, 40}, engine::VintageFilter::FilterName(filter));
    if (GUI::Button({640, 50, 40, 40}, ">")) FilterUp();
  }
  if (bloom) {
    row(90, "Bloom blurSize: ", blurSize, "N2", 0.25f, 5.5f);
    row(130, "Bloom intensity: ", bloomIntensity, "N2", 0.0f, 2.5f);
    row(180, "Bloom Threshold: ", bloomThreshold, "N2", 0.0f, 1.5f);
  }
  if (hueSat) {
    row(220, "Hue: ", hue, "N1", -180.0f, 180.0f);
    row(260, "Saturation: ", saturation, "N1", -100.0f, 100.0f);
    row(300, "Value: ", value, "N1", -100.0f, 100.0f);
  }
}

void KSConfigPostprocess::Register(engine::TypeRegistry& reg) {
  // The working values are not registered, as Awake reads them from the effects themselves.
  reg.Class<KSConfigPostprocess>("KSConfigPostprocess")
      .Base<engine::GuiBehaviour>()
      .Field("vintage", &KSConfigPostprocess::vintage)
      .Field("bloom", &KSConfigPostprocess::bloom)
      .Field("hueSat", &KSConfigPostprocess::hueSat)
      .Field("_visible", &KSConfigPostprocess::_visible);
}

}  // namespace qor
