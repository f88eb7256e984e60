/*
 * Stores graph nodes and their weighted input slots; reads outside the slots give null or 0, and
 * such weight writes are ignored.
 */
#include "engine/timeline/Playable.h"

namespace engine {

Playable::Playable(PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour, int inputCount)
    : graph_(&graph), behaviour_(std::move(behaviour)) {
  SetInputCount(inputCount);
}

void Playable::SetInputCount(int n) { inputs_.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }

Playable* Playable::GetInput(int i) const {
  return i >= 0 && i < inputCount() ? inputs_[static_cast<std::size_t>(i)].playable : nullptr;
}

float Playable::GetInputWeight(int i) const {
  return i >= 0 && i < inputCount() ? inputs_[static_cast<std::size_t>(i)].weight : 0.0f;
}

void Playable::SetInputWeight(int i, float w) {
  if (i >= 0 && i < inputCount()) inputs_[static_cast<std::size_t>(i)].weight = w;
}

// Grows the slots on demand: connecting slot 3 of a one-input node makes four, with 1 and 2
// unconnected at weight 0.
void Playable::ConnectInput(int i, Playable* input, float weight) {
  if (i < 0) return;
  if (i >= inputCount()) SetInputCount(i + 1);
  inputs_[static_cast<std::size_t>(i)] = {input, weight};
}

Playable& PlayableGraph::CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount) {
  // Each node has its own allocation, so returned references survive growth of the vector.
  playables_.push_back(std::make_unique<Playable>(*this, std::move(behaviour), inputCount));
  return *playables_.back();
}

}  // namespace engine
