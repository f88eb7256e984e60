#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// The development scene FIGHTERS: every fighter in the scene plays the clips of its animation
/// library in turn. Fighters standing in one row (same height) are one kind and share the walk
/// through the clips, each column a clip further on, so one picture shows a row's clips side by
/// side; a "Label" child's text mesh names the clip.
class FighterGallery : public engine::Component {
 public:
  /// Seconds each clip shows before the row moves on.
  float clipSeconds = 2.0f;

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  struct Entry {
    engine::Ref<Character> fighter;
    std::vector<std::string> clips;
    int column = 0;
    int columns = 1;
  };
  void Collect();
  void Show(Entry& e);

  std::vector<Entry> _entries;
  int _step = 0;
  float _time = 0.0f;
  bool _started = false;
};

}  // namespace qor
