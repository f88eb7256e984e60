#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
struct CutsceneAction_SCRIPT;

/// What a timeline's script action and a talk item call: a public operation by its exact name.
class ICutsceneScript {
 public:
  virtual ~ICutsceneScript() = default;
  /// Calls `name` with the action as its argument, or with none when `action` is none. False (and
  /// a logged error) when the class has no such operation or it takes other arguments.
  virtual bool Execute(const std::string& name, CutsceneAction_SCRIPT* action) = 0;
};

/// Base of the level script classes. Each registers its callbacks as methods: `X_Start` and `X_End`
/// taking the calling action, talk-item callbacks taking nothing.
class CutsceneScript : public engine::Component, public ICutsceneScript {
 public:
  bool Execute(const std::string& name, CutsceneAction_SCRIPT* action) override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Starts `r` on `Game`, so it runs on while the script's object is switched off, owned by the
  /// script: it stops when the script is destroyed. Nothing runs without a game.
  void Run(engine::Routine r);
};

/// The script of the cutscene test scene: each callback logs itself; "Turn" turns `character`
/// round for its window, "Hold" lengthens its own window to `holdTime` seconds.
class TestCutsceneScript : public CutsceneScript {
 public:
  engine::Ref<Character> character;
  float holdTime = 1.0f;
  void Turn_Start(CutsceneAction_SCRIPT& a);
  void Turn_End(CutsceneAction_SCRIPT& a);
  void Hold_Start(CutsceneAction_SCRIPT& a);
  void Hold_End(CutsceneAction_SCRIPT& a);
  void Cheer();
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
