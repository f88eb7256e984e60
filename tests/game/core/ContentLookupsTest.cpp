// The sentences and flow charts the code asks for by name exist where the look-up goes: a test that
// names each missing one (game/core/ContentLookups; the fighters' names: FighterTemplatesTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "game/ai/flowchart/AINode.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/FighterLookups.h"
#include "game/core/ContentLookups.h"
#include "game/services/Localization.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TestData.h"

namespace {

namespace cl = qor::contentlookups;

TEST(ContentLookups, EverySentenceTheCodeShowsIsInEachLanguageThatReadsIt) {
  qortest::Services services;
  for (const std::string& lang : qor::Localization::LanguageCodes()) {
    qor::Localization::SetLanguage(lang, true);
    const qor::LocalizationDictionary* dict = qor::Localization::instance().currentDictionary();
    ASSERT_NE(dict, nullptr) << lang;
    for (const cl::Sentence& s : cl::Sentences()) {
      if (!s.onlyIn.empty() && s.onlyIn != lang) continue;
      EXPECT_TRUE(dict->HasSentence(s.id)) << lang << " lacks the sentence " << s.id;
    }
  }
  qor::Localization::SetLanguage("eng", true);
}

// A language file that holds one sentence twice shows only the later text (a merge that kept both
// sides' lines would hide a translation behind its English): each shipped file holds each id once.
TEST(ContentLookups, EachLanguageFileHoldsEachSentenceOnce) {
  const std::filesystem::path dir = std::filesystem::path(QOR_SOURCE_DIR) / "content" / "resources";
  const std::regex idAttr("<Sentence ID=\"([^\"]+)\"");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".xml") continue;
    ++files;
    const std::string body = qortest::FileText(entry.path());
    std::set<std::string> seen;
    for (std::sregex_iterator it(body.begin(), body.end(), idAttr), end; it != end; ++it)
      EXPECT_TRUE(seen.insert((*it)[1].str()).second) << entry.path().filename() << " holds " << (*it)[1] << " twice";
  }
  EXPECT_GT(files, 0) << "no language file in " << dir;
}

// A chart that fails to load leaves its fighter standing; a dangling link is logged as an error.
TEST(ContentLookups, EveryChartTheCodePlugsLoadsCleanly) {
  qortest::Services services;
  std::vector<std::string> charts = cl::Charts();
  // The charts the fighter templates start with, and the one an enemy group sends an enemy to fight with.
  for (const qor::fighterlookups::FighterTemplate& t : qor::fighterlookups::Templates()) {
    const engine::Object* root = engine::Resources::LoadTemplate(t.path);
    ASSERT_NE(root, nullptr) << t.path;
    const auto* cpu = root->GetComponentInChildren<qor::CharacterCommander_CPU>(true);
    ASSERT_NE(cpu, nullptr) << t.label;
    charts.push_back(cpu->AI_FC_TemplateName);
    if (t.who & qor::fighterlookups::ENEMIES) charts.push_back(cl::SearchChartOf(cpu->AI_FC_TemplateName));
  }
  for (const std::string& chart : charts) {
    services.runner.log().Clear();
    EXPECT_NE(qor::ZFC::AITemplate::Get(chart), nullptr) << "the chart " << chart << " does not load";
    EXPECT_EQ(services.runner.log().CountAtLeast(engine::LogLevel::Error), 0) << "the chart " << chart;
  }
  EXPECT_EQ(cl::SearchChartOf("EnemyItems/Idle"), "EnemyItems/SearchTarget");
}

}  // namespace
