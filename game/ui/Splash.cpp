/*
 * Plays two logo fades in turn as nested routines, then loads the next scene. Start makes both
 * logos transparent first, so the second stays unseen while the first plays.
 */
#include "game/ui/Splash.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMeshBase.h"

namespace qor {

void Splash::Start() {
  for (engine::TextMeshBase* logo : {sorvane.Get(), gorm.Get()})
    if (logo) {
      engine::Color c = logo->color();
      c.a = 0.0f;
      logo->SetColor(c);
    }
  StartRoutine(Sequence());
}

engine::Routine Splash::Fade(engine::Ref<engine::TextMeshBase> logo) {
  float t = 0.0f;
  // sin(t) over 0 to 3.14 is one rise and fall: 105 steps of 0.03, a little over three seconds. A
  // key jumps to t = 2, alpha about 0.91, leaving 38 steps.
  while (t < 3.14f) {
    // A held key skips the rise and the brightest part.
    if (engine::Input::anyKey() && t < 2.0f) t = 2.0f;
    if (engine::TextMeshBase* m = logo.Get()) m->SetColor(engine::Color(1.0f, 1.0f, 1.0f, std::sin(t)));
    t += 0.03f;
    co_await engine::WaitForSeconds(0.03f);
  }
  if (engine::TextMeshBase* m = logo.Get()) m->gameObject()->SetActive(false);
}

engine::Routine Splash::Sequence() {
  co_await engine::WaitForSeconds(0.5f);
  co_await Fade(sorvane);
  co_await Fade(gorm);
  engine::SceneManager::LoadScene("MAIN");
}

void Splash::Register(engine::TypeRegistry& reg) {
  reg.Class<Splash>("Splash").Base<engine::Component>().Field("sorvane", &Splash::sorvane).Field("gorm", &Splash::gorm);
}

}  // namespace qor
