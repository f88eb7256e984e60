// Every sentence the scenes name, and every remark of the highway chase, is in every language file; the
// menus' and the chase's longer sentences are translated, not left in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/base/Resources.h"
#include "game/services/Localization.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

const std::filesystem::path kScenes = std::filesystem::path(QOR_SOURCE_DIR) / "content" / "scenes";

// Sentence ids named by scene data: text buttons, option labels, localised texts, the chase's remark lists.
void CollectIds(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if ((key == "sentenceID" || key == "localizedSentenceID" || key == "suffixTextID") && it->is_string() &&
          !it->get<std::string>().empty())
        out.insert(it->get<std::string>());
      else if (key.rfind("ID_Dialogue_", 0) == 0 && it->is_array())
        for (const auto& id : *it)
          if (id.is_string()) out.insert(id.get<std::string>());
      CollectIds(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectIds(e, out);
  }
}

std::set<std::string> SceneIds(const std::function<bool(const std::string&)>& sceneWanted) {
  std::set<std::string> ids;
  for (const auto& e : std::filesystem::directory_iterator(kScenes)) {
    if (e.path().extension() != ".json" || !sceneWanted(e.path().stem().string())) continue;
    auto text = engine::Resources::ReadText(e.path());
    EXPECT_TRUE(text) << e.path();
    if (!text) continue;
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << e.path();
    CollectIds(doc, ids);
  }
  return ids;
}

// The chase's own remarks: the opening's lines and its crash lists as the manager starts with them.
std::set<std::string> ChaseIds() {
  std::set<std::string> ids{"CS_CHASE05_G_02", "CS_CHASE05_V_03", "CS_CHASE05_G04",
                            "CS_CHASE01_V_01", "CS_CHASE02_06",   "CS_CHASE03_V_07"};
  const qor::MG_Chase_Manager defaults;
  ids.insert(defaults.ID_Dialogue_GenericCrash_Driver.begin(), defaults.ID_Dialogue_GenericCrash_Driver.end());
  ids.insert(defaults.ID_Dialogue_GenericCrash_Passenger.begin(), defaults.ID_Dialogue_GenericCrash_Passenger.end());
  return ids;
}

int Words(const std::string& s) {
  std::istringstream in(s);
  int n = 0;
  for (std::string w; in >> w;) ++n;
  return n;
}

struct MenuSentences : ::testing::Test {
  qortest::Services services;
  std::unique_ptr<qor::LocalizationDictionary> Load(const std::string& code) {
    auto text = engine::Resources::Load<engine::TextAsset>(code);
    EXPECT_TRUE(text) << code;
    auto dict = text ? qor::Localization::LoadFromString(text->text) : nullptr;
    EXPECT_TRUE(dict) << code;
    if (dict) dict->Initialize(code);
    return dict;
  }
};

TEST_F(MenuSentences, EveryLanguageHoldsEverySentenceTheScenesAndTheChaseUse) {
  std::set<std::string> ids = SceneIds([](const std::string&) { return true; });
  const std::set<std::string> chase = ChaseIds();
  ids.insert(chase.begin(), chase.end());
  ASSERT_GT(ids.size(), 40u);
  for (const std::string& code : qor::Localization::LanguageCodes()) {
    auto dict = Load(code);
    if (!dict) continue;
    for (const std::string& id : ids) EXPECT_TRUE(dict->HasSentence(id)) << code << " lacks " << id;
  }
}

TEST_F(MenuSentences, MenuAndChaseSentencesAreTranslated) {
  // Front-end scenes, the hero guide's texts and the chase's remarks. A sentence of three words or more
  // that reads exactly as the English one was left untranslated (single words such as PAUSE may agree).
  std::set<std::string> ids = SceneIds([](const std::string& scene) {
    return scene.rfind("MENU", 0) == 0 || scene == "CREDITS" || scene == "JUKEBOX" || scene == "MAIN" ||
           scene == "LOADING" || scene == "SPLASH";
  });
  const std::set<std::string> chase = ChaseIds();
  ids.insert(chase.begin(), chase.end());
  auto eng = Load("eng");
  ASSERT_TRUE(eng);
  for (const auto& [id, text] : eng->GetSentences())
    if (id.rfind("WIKI_", 0) == 0 || id.rfind("MENU_", 0) == 0) ids.insert(id);
  for (const std::string& code : qor::Localization::LanguageCodes()) {
    if (code == "eng") continue;
    auto dict = Load(code);
    if (!dict) continue;
    for (const std::string& id : ids) {
      if (!eng->HasSentence(id) || !dict->HasSentence(id)) continue;
      const std::string english = eng->GetSentence(id);
      if (Words(english) >= 3) {
        EXPECT_NE(dict->GetSentence(id), english) << code << ": " << id << " is still English";
      }
    }
  }
}

}  // namespace
