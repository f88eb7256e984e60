#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class TextMeshBase;
class Material;
}  // namespace engine

namespace qor {

/// One substitution: text in font `source` with material `sourceMat` is shown in `dest` with `destMat`.
/// Fonts are font resource paths; `destMat` names a shader. An empty `sourceMat` matches any material.
struct FontSettings {
  std::string source;
  std::string dest;
  std::string sourceMat;
  std::string destMat;
};

/// The substitutions of one language.
struct LocalizationFontSettings {
  std::string langID;
  std::vector<FontSettings> fonts;
  void Initialize();
  /// Swaps the mesh's font and material when its font is one of this language's sources.
  void Process(engine::TextMeshBase& textMesh) const;

 private:
  std::map<std::string, std::map<std::string, const FontSettings*>> _fontSettingBySourceFont;
};

/// Swaps text meshes' fonts per language and restores them for languages without substitutions.
class LocalizationFontsManager : public engine::Component {
 public:
  std::vector<LocalizationFontSettings> fontByLang;

  /// The registered manager, else the scene's, else one made from the template "_FONTMANAGER".
  static LocalizationFontsManager* instance();
  void Initialize();
  /// The first manager a scene brings registers itself and is kept across loads (the bootstrap
  /// scene's for a normal play); a later scene's copy then steps aside.
  void Awake() override;
  void Process(engine::TextMeshBase* textMesh);
  [[nodiscard]] std::size_t rememberedCount() const { return _originalSettings.size(); }

  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  struct Original {
    engine::Ref<engine::TextMeshBase> mesh;
    std::string font;
    std::shared_ptr<engine::Material> material;
  };
  static inline engine::Ref<LocalizationFontsManager> _instance;
  std::map<std::string, const LocalizationFontSettings*> _cache;
  std::map<std::uint64_t, Original> _originalSettings;
};

/// Binds one text mesh on its object to one sentence id, refreshed when the language changes.
class LocalizeTextMesh : public engine::Component {
 public:
  std::string sentenceID;
  bool textToUpper = false;
  void Start() override;
  void OnDestroy() override;
  void Refresh();

 private:
  engine::Connection _subscription;
};

}  // namespace qor
