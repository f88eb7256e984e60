#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// One escape path: its points in order.
class PathEscape : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> wayPoints;
  float minTime = 0.0f;
  float maxTime = 0.0f;
  static void Register(engine::TypeRegistry& reg);
};

/// One character of an escape; without its own path it takes one of the escaper's at random.
struct CharEscape {
  engine::Ref<Character> character;
  bool DeactivateOnFinish = false;
  engine::Ref<PathEscape> pathEscape;
};

/// Sends a group of characters running along paths, one after another, at a fixed speed.
class CharacterEscaper : public engine::Component {
 public:
  std::vector<CharEscape> enemies;
  std::vector<engine::Ref<PathEscape>> wayPoints;
  float speed = 10.0f;
  float timeBetweenStarts = 0.4f;

  /// Starts the escape on Game and returns at once.
  void Escape();
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine StartAll();
  static engine::Routine EscapeOne(engine::Ref<Character> character, std::vector<engine::Ref<engine::Object>> points,
                                   bool deactivateOnFinish, float speed);
};

void RegisterCharacterEscaper(engine::TypeRegistry& reg);

}  // namespace qor
