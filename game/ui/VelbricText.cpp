/*
 * Types an Italian sentence letter by letter into a text mesh from a routine started on enable,
 * while Update counts time and watches for a key. Update and the registered End method lead to the
 * same ending, which raises OnEnd and then deactivates the object.
 */
#include "game/ui/VelbricText.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/services/Localization.h"

namespace qor {

namespace {
// The sentence in Italian whatever the current language; the language comes back afterwards.
std::string ItalianInscription() {
  const std::string current = Localization::instance().currentLangID();
  std::string sentence;
  try {
    Localization::SetLanguage("ita", false);
    sentence = Localization::GetSentence("INSCRIPTION_VELBRIC");
  } catch (const std::exception& e) {
    engine::Log::Errorf("Inscription: no Italian text ({})", e.what());
  }
  // A separate try, so the player's language is put back even when the Italian lookup threw.
  try {
    if (!current.empty() && Localization::instance().currentLangID() != current) Localization::SetLanguage(current, false);
  } catch (const std::exception& e) {
    engine::Log::Errorf("Inscription: language '{}' not restored ({})", current, e.what());
  }
  return sentence;
}

// Length of the UTF-8 sequence that starts with `lead`: a letter is typed whole, never cut.
std::size_t SequenceLength(unsigned char lead) {
  // The lead byte tells the length: 0xC3 starts a two-byte letter, and plain ASCII gives 1.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void VelbricText::OnEnable() {
  if (engine::TextMeshBase* t = text.Get()) t->SetText("");
  // Each enable types from the first letter again.
  StartRoutine(Type());
}

engine::Routine VelbricText::Type() {
  const std::string sentence = ItalianInscription();
  std::string shown;
  std::size_t letters = 0;
  for (std::size_t i = 0; i < sentence.size();) {
    // The cap keeps a sequence cut off at the end of the string from reading past it.
    const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(sentence[i])), sentence.size() - i);
    shown.append(sentence, i, n);
    i += n;
    ++letters;
    if (engine::TextMeshBase* t = text.Get()) t->SetText(shown);
    // Counts letters, not bytes, so the button comes with the 51st; an empty sentence never gets
    // here.
    if (letters > 50)
      if (engine::Object* b = confirmButton.Get(); b && !b->activeSelf()) b->SetActive(true);
    co_await engine::WaitForSeconds{engine::Random::Range(0.001f, 0.01f)};
  }
}

void VelbricText::Update() {
  _time += engine::Time::deltaTime();
  if (engine::Input::anyKey() && _time > 2.0f) End();
}

void VelbricText::End() {
  // Handlers may start the next screen; they run once even if End is called again.
  engine::Event<> handlers = std::move(OnEnd);
  // Raised from the local copy, while the object is still active.
  handlers.Raise();
  gameObject()->SetActive(false);
}

void VelbricText::Register(engine::TypeRegistry& reg) {
  reg.Class<VelbricText>("VelbricText")
      .Base<engine::Component>()
      .Field("text", &VelbricText::text)
      .Field("confirmButton", &VelbricText::confirmButton)
      .Method("End", &VelbricText::End);
}

}  // namespace qor
