#pragma once
#include <memory>

#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class BreakableItem;
class PickableItem;

// Nodes that choose an item or prop, walk to it and use it. A search stores its choice in the
// context; the move and use nodes read it there, so a chart runs search, move, then grab or attack.

namespace nodes {
/// The context's chosen item; none once it is destroyed.
[[nodiscard]] PickableItem* ChosenPickable(const AIContext& context);
/// The context's chosen prop; none once it is destroyed or broken.
[[nodiscard]] BreakableItem* ChosenBreakable(const AIContext& context);
}  // namespace nodes

/// The nearest reachable item in view within `maxDistance` (power-ups left to the heroes' own search).
class SEARCH_PICKABLEITEM : public ZFC::YesNo {
 public:
  float maxDistance = 100.0f;
  void Do() override;
};
/// The weaker hero's nearest reachable power-up, while its friend is not near death.
class SEARCH_POWERUP : public ZFC::YesNo {
 public:
  float maxDistance = 100.0f;
  void Do() override;
};
/// Walks toward the chosen item; yes once there (or when no path leads there).
class MOVETO_PICKABLEITEM : public ZFC::YesNo {
 public:
  void Do() override;
};
/// Presses grab while an item is chosen.
class GRAB_PICKABLEITEM : public ZFC::Task {
 public:
  void Do() override;
};
/// Throws the item in hand.
class THROW_ITEM_IN_HAND : public ZFC::Task {
 public:
  void Do() override;
};
/// The nearest reachable AI-attracting prop in view whose attack spot the friend does not hold.
class SEARCH_BREAKABLEITEM : public ZFC::YesNo {
 public:
  void Do() override;
};
/// Walks to the chosen prop's nearest attack spot; yes once there.
class MOVETO_BREAKABLEEITEM : public ZFC::YesNo {
 public:
  void Do() override;
};
/// Faces the chosen prop and strikes it.
class ATTACK_BREAKABLEITEM : public ZFC::Task {
 public:
  void Do() override;
};
/// An AI-attracting prop lies within 20 units.
class _ARE_THERE_BREAKABLES_AROUND : public ZFC::YesNo {
 public:
  void Do() override;
};
/// Search, walk and grab a power-up in one node; always leaves through `no`.
class SEARCH_POWERUP_AND_GRAB_IT : public ZFC::YesNo {
 public:
  SEARCH_POWERUP_AND_GRAB_IT();
  ~SEARCH_POWERUP_AND_GRAB_IT() override;
  void Do() override;

 private:
  std::unique_ptr<SEARCH_POWERUP> _search;
  std::unique_ptr<MOVETO_PICKABLEITEM> _move;
  std::unique_ptr<GRAB_PICKABLEITEM> _pick;
};

void RegisterItemNodes(engine::TypeRegistry& reg);

}  // namespace qor
