/*
 * Hands out and recycles handle slots, changing a slot's generation on release so that the
 * released id no longer matches.
 */
#include "engine/base/Handle.h"

namespace engine::detail {

constinit HandleTableStorage g_handles;

HandleId HandleTable::Acquire() {
  if (!free_.empty()) {
    std::uint32_t index = free_.back();
    free_.pop_back();
    return {index, generations_[index]};
  }
  generations_.push_back(1);
  return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
}

void HandleTable::Release(HandleId id) {
  if (!Alive(id)) return;
  std::uint32_t& gen = generations_[id.index];
  // Wraps to 1, since 0 marks an empty id.
  gen = gen == UINT32_MAX ? 1 : gen + 1;
  free_.push_back(id.index);
}

}  // namespace engine::detail
