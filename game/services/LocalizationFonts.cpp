/*
 * Keeps on-screen texts in step with the current language, in wording and in font. A
 * LocalizeTextMesh fetches its sentence at start and on each language change, and passes a plain
 * text mesh on to the fonts manager. The manager looks for a substitution table for the language;
 * if there is one, it remembers the mesh's font and material and lets the table replace them,
 * otherwise it puts remembered ones back. The manager outlives scene changes, and instance() finds
 * or creates it when needed.
 */
#include "game/services/LocalizationFonts.h"

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Font.h"
#include "engine/sprite/SpriteTextMesh.h"
#include "engine/sprite/TextCase.h"
#include "engine/sprite/TextMesh.h"
#include "game/services/Localization.h"

namespace qor {

namespace {
// Packs both parts of the handle into one number: index 2 with generation 5 gives 2 * 2^32 + 5 =
// 8589934597. Handles that share an index but differ in generation thus get separate entries.
std::uint64_t Key(const engine::TextMeshBase* m) {
  const engine::HandleId id = m->handle();
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// The material's name as the substitution tables list it: no spaces, no "(Instance)".
std::string MaterialKey(const std::shared_ptr<engine::Material>& m) {
  if (!m) return {};
  std::string name = m->name();
  // Repeats until no marker is left; 10 is the length of "(Instance)". "Main Font (Instance)"
  // first becomes "Main Font " and then, without spaces, "MainFont".
  for (std::size_t p; (p = name.find("(Instance)")) != std::string::npos;) name.erase(p, 10);
  std::string out;
  for (char c : name)
    if (c != ' ') out += c;
  return out;
}

std::string FontPathOf(const engine::TextMeshBase& m) { return m.font() ? m.font()->path : std::string(); }
}  // namespace

// The index holds pointers into `fonts`, so it must be rebuilt after that vector changes. Of two
// entries with the same source font and material, the later one wins.
void LocalizationFontSettings::Initialize() {
  _fontSettingBySourceFont.clear();
  for (const FontSettings& f : fonts) _fontSettingBySourceFont[f.source][f.sourceMat] = &f;
}

void LocalizationFontSettings::Process(engine::TextMeshBase& textMesh) const {
  auto byFont = _fontSettingBySourceFont.find(FontPathOf(textMesh));
  if (byFont == _fontSettingBySourceFont.end()) return;
  const std::string matName = MaterialKey(textMesh.sharedMaterial());
  auto entry = byFont->second.find(matName);
  // An entry with an empty sourceMat serves any material of that font that has no entry of its
  // own.
  if (entry == byFont->second.end()) entry = byFont->second.find("");
  if (entry == byFont->second.end()) return;
  // Read before the font and material are replaced, so that the text's colour can be carried over
  // to the new material.
  const engine::Color color = textMesh.sharedMaterial() ? textMesh.sharedMaterial()->GetColor("_Color") : engine::Color(1);
  textMesh.SetFont(entry->second->dest);
  if (!entry->second->destMat.empty()) {
    auto mat = engine::Material::FromShaderName(entry->second->destMat);
    if (mat) {
      // A colour with zero alpha is not carried over; the new material then keeps its own.
      if (color.a > 0) mat->SetColor("_Color", color);
      textMesh.SetSharedMaterial(mat);
    }
  }
}

// Tries the known instance, then one in the scene, then the "_FONTMANAGER" template, and last
// builds a bare object, so callers can use the result without a null check. Initialize starts from
// an empty cache, so it does no harm if Awake runs it too.
LocalizationFontsManager* LocalizationFontsManager::instance() {
  if (auto* m = _instance.Get()) return m;
  LocalizationFontsManager* found = engine::Object::FindObjectOfType<LocalizationFontsManager>();
  if (!found) {
    engine::Log::Error("ADD LocalizationFontsManager in scene!");
    if (engine::Object* tpl = engine::Resources::LoadTemplate("_FONTMANAGER"))
      if (engine::Object* copy = engine::Object::Instantiate(tpl)) found = copy->GetComponent<LocalizationFontsManager>();
  }
  if (!found) found = engine::Object::Create("_FONTMANAGER")->AddComponent<LocalizationFontsManager>();
  _instance = found;
  found->Initialize();
  return found;
}

// A second manager destroys its whole object, not just the component, and leaves the first one in
// charge.
void LocalizationFontsManager::Awake() {
  if (LocalizationFontsManager* kept = _instance.Get(); kept && kept != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  _instance = this;
  Initialize();
}

void LocalizationFontsManager::Initialize() {
  _cache.clear();
  for (LocalizationFontSettings& s : fontByLang) {
    s.Initialize();
    // Points into fontByLang, so that vector must not change without another Initialize. The last
    // entry for a language wins.
    _cache[s.langID] = &s;
  }
  engine::Object::DontDestroyOnLoad(gameObject());
}

void LocalizationFontsManager::Process(engine::TextMeshBase* textMesh) {
  if (!textMesh) return;
  // Meshes destroyed since are forgotten.
  std::erase_if(_originalSettings, [](const auto& e) { return !e.second.mesh; });
  const std::string lang = Localization::instance().currentLangID();
  auto settings = _cache.find(lang);
  const std::uint64_t key = Key(textMesh);
  if (settings != _cache.end()) {
    // Stored only once, before the first substitution; a later pass would otherwise record the
    // substitute as the original.
    if (!_originalSettings.count(key))
      _originalSettings[key] = {engine::Ref<engine::TextMeshBase>(textMesh), FontPathOf(*textMesh),
                                textMesh->sharedMaterial()};
    settings->second->Process(*textMesh);
    return;
  }
  auto it = _originalSettings.find(key);
  // A mesh that was never given a substitute has nothing to put back.
  if (it == _originalSettings.end()) return;
  if (!it->second.font.empty()) textMesh->SetFont(it->second.font);
  if (it->second.material) textMesh->SetSharedMaterial(it->second.material);
}

void LocalizationFontsManager::OnDestroy() {
  // Only the registered manager clears the reference, so a duplicate that is destroyed does not
  // unhook the one in use.
  if (_instance.Get() == this) _instance.Reset();
}

void LocalizeTextMesh::Start() {
  if (!GetComponent<engine::TextMesh>() && !GetComponent<engine::SpriteTextMesh>()) {
    engine::Object::Destroy(this);
    return;
  }
  Refresh();
  // The callback captures `this`, so OnDestroy has to remove the subscription before the component
  // is gone.
  _subscription = Localization::instance().OnLanguageChanged.Subscribe([this] { Refresh(); }, this);
}

void LocalizeTextMesh::OnDestroy() { _subscription.Remove(); }

void LocalizeTextMesh::Refresh() {
  std::string text = Localization::GetSentence(sentenceID);
  // Upper-casing must follow the lookup: GetSentence has already turned "#n" into line feeds,
  // while an upper-cased "#N" would not be recognised.
  if (textToUpper) text = engine::ToUpperUtf8(text);
  if (auto* plain = GetComponent<engine::TextMesh>()) {
    plain->SetText(text);
    LocalizationFontsManager::instance()->Process(plain);
  } else if (auto* sprite = GetComponent<engine::SpriteTextMesh>()) {
    // Sprite texts get the new wording only; the font substitution is applied to plain text
    // meshes.
    sprite->SetText(text);
  }
}

void LocalizationFontsManager::Register(engine::TypeRegistry& reg) {
  reg.Class<FontSettings>("FontSettings")
      .Field("source", &FontSettings::source)
      .Field("dest", &FontSettings::dest)
      .Field("sourceMat", &FontSettings::sourceMat)
      .Field("destMat", &FontSettings::destMat);
  reg.Class<LocalizationFontSettings>("LocalizationFontSettings")
      .Field("langID", &LocalizationFontSettings::langID)
      .Field("fonts", &LocalizationFontSettings::fonts);
  reg.Class<LocalizationFontsManager>("LocalizationFontsManager")
      .Base<engine::Component>()
      .Field("fontByLang", &LocalizationFontsManager::fontByLang);
  reg.Class<LocalizeTextMesh>("LocalizeTextMesh")
      .Base<engine::Component>()
      .Field("sentenceID", &LocalizeTextMesh::sentenceID)
      .Field("textToUpper", &LocalizeTextMesh::textToUpper);
}

}  // namespace qor
