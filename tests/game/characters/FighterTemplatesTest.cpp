// Every fighter template against the names the code looks up in it (game/characters/FighterLookups),
// and the shape every fighter needs: seven parts on their own children, a full animation table whose
// clips exist, attack clips that exist, states that exist.
#include <gtest/gtest.h>

#include <set>
#include <typeindex>

#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteCollection.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttackSelector.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/FighterLookups.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/characters/FighterFixture.h"

namespace {

namespace fl = qor::fighterlookups;
using A = qor::CharacterAnimation::Animation;

// Load gathers what a template offers, and the static helpers answer one question each about it.
// They report a missing thing through false, null or a count, so the tests can name the template
// and the part in their messages.
struct FighterTemplates : qortest::FighterTest {
  // The template's root (an asset, never in the scene) and the libraries of its animators: body first.
  struct Loaded {
    // Stays null when the template does not load; the tests assert on it before they go on.
    engine::Object* root = nullptr;
    std::vector<std::shared_ptr<const engine::SpriteAnimationLibrary>> libraries;
    // Null both without any animator and when the first animator's library could not be loaded, so
    // one check covers both cases.
    [[nodiscard]] const engine::SpriteAnimationLibrary* body() const {
      return libraries.empty() ? nullptr : libraries.front().get();
    }
  };
  Loaded Load(const fl::FighterTemplate& t) {
    Loaded l;
    l.root = engine::Resources::LoadTemplate(t.path);
    if (!l.root) return l;
    if (auto* d = l.root->GetComponentInChildren<qor::CharacterDrawer>(true))
      for (auto* a : d->gameObject()->GetComponentsInChildren<engine::SpriteAnimator>(true)) {
        // An animator in a template may not have its library yet, in which case it is loaded from
        // the path it names. A failed load still takes its place in the list, so HasClip sees the
        // gap instead of passing over it.
        if (a->library())
          l.libraries.push_back(a->library());
        else
          l.libraries.push_back(engine::SpriteAnimationLibrary::LoadFromResources(a->libraryPath));
      }
    return l;
  }
  // The clip has to be in all the libraries, since a fighter may be drawn by several animators at
  // once.
  static bool HasClip(const Loaded& l, const std::string& clip) {
    for (const auto& lib : l.libraries)
      if (!lib || !lib->Find(clip)) return false;
    // Without this an empty list would pass, as the loop would find nothing lacking.
    return !l.libraries.empty();
  }
  // False for an unknown clip as well as for a clip without the event. The event text must match
  // in full.
  static bool HasEvent(const engine::SpriteAnimationLibrary& lib, const std::string& clip, const std::string& event) {
    const engine::SpriteAnimationClip* c = lib.Find(clip);
    if (!c) return false;
    for (const auto& f : c->frames)
      if (f.eventInfo == event) return true;
    return false;
  }
  // Frames of `clip` (every clip when empty) that lack the point.
  static int FramesWithoutPoint(const engine::SpriteAnimationLibrary& lib, const std::string& clip,
                                const std::string& point) {
    // A frame also counts as lacking the point when its collection or its sprite cannot be found.
    // A clip name that is not in the library adds nothing, so 0 does not show that the clip
    // exists; HasClip answers that.
    int missing = 0;
    for (const auto& c : lib.clips) {
      if (!clip.empty() && c.name != clip) continue;
      for (const auto& f : c.frames) {
        const engine::SpriteDefinition* s = f.collection ? f.collection->At(f.spriteId) : nullptr;
        if (!s || !s->FindAttachPoint(point)) ++missing;
      }
    }
    return missing;
  }
  std::string FirstError() {
    // Relies on the log levels rising with their severity. The text is only used to explain a
    // failed count of errors.
    for (const engine::LogLine& line : runner.log().Lines())
      if (line.level >= engine::LogLevel::Error) return line.text;
    return {};
  }
  static qor::CharacterAttack* AttackNamed(const engine::Object& root, const std::string& name) {
    // Attacks are known by the name of the object they sit on, not by their class.
    for (auto* a : root.GetComponentsInChildren<qor::CharacterAttack>(true))
      if (a->gameObject()->name == name) return a;
    return nullptr;
  }
  // The registered class name of an attack ("(none)" without one).
  static std::string ClassOf(const qor::CharacterAttack* a) {
    // The two bracketed answers match no class name, so a missing or unregistered attack fails the
    // comparison and the message says which it was.
    if (!a) return "(none)";
    // typeid on the object itself gives its real class, not the base class of the pointer.
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(std::type_index(typeid(*a)));
    return info ? info->name : "(unregistered)";
  }
  // A set of the fighter's selector by its field name.
  static const qor::CharacterAttackSet* SelectorSet(const engine::Object& root, const std::string& name) {
    // The sets are plain fields, so their names are paired with them by hand here. A set added to
    // a selector needs an entry of its own, or looking it up by name gives null.
    if (auto* g = root.GetComponentInChildren<qor::CharacterAttackSelector_GORM>(true)) {
      // The first std::pair fixes the element type, which lets the entries after it be written as
      // bare braces.
      for (auto [n, set] : {std::pair{"standardSet", &g->standardSet}, {"bigItemInHandSet", &g->bigItemInHandSet},
                            {"panItemInHandSet_R", &g->panItemInHandSet_R}, {"panItemInHandSet_L", &g->panItemInHandSet_L}})
        if (name == n) return set;
    }
    // Reached when there is no selector of the first kind or when it has no set of that name.
    if (auto* v = root.GetComponentInChildren<qor::CharacterAttackSelector_VALIX>(true)) {
      for (auto [n, set] : {std::pair{"standardSet", &v->standardSet}, {"stickInHandSet", &v->stickInHandSet},
                            {"blockedSet", &v->blockedSet}, {"panItemInHandSet", &v->panItemInHandSet}})
        if (name == n) return set;
    }
    return nullptr;
  }
  static std::set<std::string> AttackNames(const engine::Object& root) {
    std::set<std::string> names;
    for (auto* a : root.GetComponentsInChildren<qor::CharacterAttack>(true)) names.insert(a->gameObject()->name);
    return names;
  }
};

TEST_F(FighterTemplates, EveryTemplateLoadsCleanlyWithItsSevenPartsEachOnItsOwnChild) {
  for (const fl::FighterTemplate& t : fl::Templates()) {
    // Loading logs its errors, so the log is emptied each time to blame only the template at hand.
    runner.log().Clear();
    Loaded l = Load(t);
    ASSERT_NE(l.root, nullptr) << t.path;
    EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0) << t.path << ": " << FirstError();
    // The fighter itself must sit on the root, unlike the parts checked below.
    EXPECT_NE(l.root->GetComponent<qor::Character>(), nullptr) << t.path;
    // An assert inside the lambda leaves only the lambda, so one missing part does not hide the
    // checks on the others.
    auto onChild = [&](auto* part, const char* what) {
      ASSERT_NE(part, nullptr) << t.path << " has no " << what;
      // A part on the root would go with the fighter when the slot binding replaces the commander.
      EXPECT_EQ(part->transform().parent(), &l.root->transform()) << t.path << ": " << what;
    };
    onChild(l.root->GetComponentInChildren<qor::CharacterCommander>(true), "commander");
    onChild(l.root->GetComponentInChildren<qor::CharacterStats>(true), "stats");
    onChild(l.root->GetComponentInChildren<qor::CharacterDrawer>(true), "drawer");
    onChild(l.root->GetComponentInChildren<qor::CharacterStateMachine>(true), "state machine");
    onChild(l.root->GetComponentInChildren<qor::CharacterSlotsManager>(true), "slots");
    onChild(l.root->GetComponentInChildren<qor::CharacterAttackManager>(true), "attack manager");
    onChild(l.root->GetComponentInChildren<qor::CharacterInteractions>(true), "interactions");
    // The manager alone is not enough: it needs at least one slot to give out.
    EXPECT_FALSE(l.root->GetComponentsInChildren<qor::CharacterSlot>(true).empty()) << t.path << " has no slots";
  }
}

TEST_F(FighterTemplates, TheAnimationTableBindsEveryAnimationToAClipOfEveryLibrary) {
  for (const fl::FighterTemplate& t : fl::Templates()) {
    Loaded l = Load(t);
    ASSERT_NE(l.root, nullptr) << t.path;
    auto* drawer = l.root->GetComponentInChildren<qor::CharacterDrawer>(true);
    ASSERT_NE(drawer, nullptr);
    ASSERT_NE(l.body(), nullptr) << t.path << ": the drawer's animator has no library";
    // Collects the animations that have a row, so the loop below can find those without one. A
    // repeated animation is counted once.
    std::set<int> bound;
    for (const qor::CharacterAnimation& row : drawer->animations) {
      bound.insert(static_cast<int>(row.animation));
      EXPECT_TRUE(HasClip(l, row.clipName))
          << t.path << ": row " << static_cast<int>(row.animation) << " -> '" << row.clipName << "'";
    }
    // Walks the enum by value from IDLE to STUNNED, both included. It expects the values between
    // them to have no gaps, and an animation placed after STUNNED is not asked for.
    for (int a = static_cast<int>(A::IDLE); a <= static_cast<int>(A::STUNNED); ++a)
      EXPECT_TRUE(bound.count(a)) << t.path << ": animation " << a << " is not bound";
    for (auto* attack : l.root->GetComponentsInChildren<qor::CharacterAttack>(true))
      for (const std::string* clip :
           {&attack->animationClipName_attack, &attack->animationClipName_hit, &attack->animationClipName_miss})
        if (!clip->empty()) {
          // An attack may leave any of its three clip names empty, but a name that is given must
          // exist in each library.
          EXPECT_TRUE(HasClip(l, *clip)) << t.path << ": attack " << attack->gameObject()->name << " plays '" << *clip
                                         << "'";
        }
  }
}

TEST_F(FighterTemplates, EveryNameTheCodeLooksUpExistsInEachFighterThatNeedsIt) {
  for (const fl::FighterTemplate& t : fl::Templates()) {
    Loaded l = Load(t);
    ASSERT_NE(l.root, nullptr) << t.path;
    ASSERT_NE(l.body(), nullptr) << t.path;
    // Gathered once for each template, as many of the names below may ask for it.
    const std::set<std::string> attacks = AttackNames(*l.root);
    auto* sm = l.root->GetComponentInChildren<qor::CharacterStateMachine>(true);
    ASSERT_NE(sm, nullptr);
    for (const fl::Name& n : fl::Names()) {
      // Both sides are bit masks, so a name is checked when it shares at least one bit with the
      // template and is passed over otherwise.
      if (!(n.who & t.who)) continue;
      // The field `clip` changes its meaning with the kind: a clip for events and points, the
      // expected class for AttackClass and the selector's set for SetAttack.
      switch (n.kind) {
        case fl::Kind::Attack:
          EXPECT_TRUE(attacks.count(n.name)) << t.label << " lacks the attack " << n.name;
          break;
        case fl::Kind::Clip:
          EXPECT_TRUE(HasClip(l, n.name)) << t.label << " lacks the clip " << n.name;
          break;
        case fl::Kind::Event:
          // Events and points are looked for in the body's library only, while clips must be in
          // all of them.
          EXPECT_TRUE(HasEvent(*l.body(), n.clip, n.name)) << t.label << ": no event " << n.name << " in " << n.clip;
          break;
        case fl::Kind::Point:
          // An empty clip name asks for the point in every frame of every clip.
          EXPECT_EQ(FramesWithoutPoint(*l.body(), n.clip, n.name), 0)
              << t.label << ": frames without the point " << n.name << (n.clip.empty() ? "" : " in " + n.clip);
          break;
        case fl::Kind::State:
          // Creating the state is the test: an unknown name gives null.
          EXPECT_NE(qor::CharacterStateMachine::CreateState(n.name), nullptr) << "no state class " << n.name;
          break;
        case fl::Kind::AttackClass:
          EXPECT_EQ(ClassOf(AttackNamed(*l.root, n.name)), n.clip) << t.label << ": the attack " << n.name;
          break;
        case fl::Kind::SetAttack: {
          // A fighter whose selector has no set of this name gives null, and the assert then ends
          // the whole test.
          const qor::CharacterAttackSet* set = SelectorSet(*l.root, n.clip);
          ASSERT_NE(set, nullptr) << t.label << " has no selector set " << n.clip;
          bool found = false;
          // The set holds references that may be empty, so each is checked before its object's
          // name is read.
          for (const auto& r : set->attacks)
            if (const qor::CharacterAttack* a = r.Get(); a && a->gameObject() && a->gameObject()->name == n.name)
              found = true;
          EXPECT_TRUE(found) << t.label << ": the set " << n.clip << " lacks the attack " << n.name;
          break;
        }
      }
    }
    // The template's own state names.
    EXPECT_NE(qor::CharacterStateMachine::CreateState(sm->entryState), nullptr) << t.label << ": " << sm->entryState;
    for (const qor::CharacterStateOverride& pair : sm->statesOverrides) {
      // Overrides are stored without the common prefix: "STUNNED" stands for
      // CharacterState_STUNNED. Both sides of a pair must exist, the state replaced and the one
      // that takes its place.
      EXPECT_NE(qor::CharacterStateMachine::CreateState("CharacterState_" + pair.stateToOverride), nullptr)
          << t.label << ": " << pair.stateToOverride;
      EXPECT_NE(qor::CharacterStateMachine::CreateState("CharacterState_" + pair.overriderState), nullptr)
          << t.label << ": " << pair.overriderState;
    }
  }
}

// Art that lands for a name listed as awaiting it must move the name into the checked list.
TEST_F(FighterTemplates, NamesAwaitingArtAreStillMissing) {
  for (const fl::FighterTemplate& t : fl::Templates()) {
    Loaded l = Load(t);
    ASSERT_NE(l.root, nullptr) << t.path;
    for (const fl::Name& n : fl::AwaitingArt()) {
      if (!(n.who & t.who)) continue;
      {
        // Only clips can wait for art here. Another kind would need its own lookup, so it stops
        // the test instead of passing unchecked.
        ASSERT_EQ(n.kind, fl::Kind::Clip);
        // HasClip asks all of a fighter's libraries, so the name counts as missing until the last
        // of them has the clip.
        EXPECT_FALSE(HasClip(l, n.name)) << t.label << " now has " << n.name
                                         << ": move it from AwaitingArt() to Names()";
      }
    }
  }
}

}  // namespace

// The plain block state stands the fighter again when its clip ends, so an enemy's block clip must
// end: a looping one left every enemy that blocked once standing guard for good.
TEST_F(FighterTemplates, AnEnemysBlockClipEnds) {
  for (const fl::FighterTemplate& t : fl::Templates()) {
    // Heroes are left out, as the rule is checked for enemies only.
    if (!(t.who & fl::ENEMIES)) continue;
    Loaded l = Load(t);
    ASSERT_NE(l.root, nullptr) << t.path;
    auto* drawer = l.root->GetComponentInChildren<qor::CharacterDrawer>(true);
    ASSERT_NE(drawer, nullptr);
    for (const qor::CharacterAnimation& row : drawer->animations) {
      // The block clip's name comes from the animation table, so each fighter may use its own
      // clip.
      if (row.animation != A::BLOCK) continue;
      // The state asks the body's animator.
      const engine::SpriteAnimationClip* clip = l.body() ? l.body()->Find(row.clipName) : nullptr;
      // Also catches a body without a library, for which the line above gives null instead of a
      // clip.
      ASSERT_NE(clip, nullptr) << t.label << ": " << row.clipName;
      EXPECT_FALSE(clip->loops()) << t.label << ": the block clip '" << row.clipName << "' loops";
    }
  }
}
