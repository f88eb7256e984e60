#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// "COMBO X<n>" of the heroes' ping-pong team move: pops in, holds a second and fades.
class HUDComboCounter : public engine::Component {
 public:
  /// The text colour; replaced at start by the text's own.
  static inline engine::Color _orangeColor{1.0f, 0.6f, 0.0f, 1.0f};

  engine::Ref<engine::TextMeshBase> text;
  std::vector<engine::Ref<engine::TextMeshBase>> textShadows;

  /// Shows "COMBO X" and `x` on every text; pops the counter in when x is above 1.
  void SetMultiplier(float x);
  /// Activates the counter and restarts its pop, hold and fade.
  void Show();
  void Hide();

  /// "COMBO X" and `x` in general numeric format ("COMBO X3", "COMBO X2.5").
  [[nodiscard]] static std::string Text(float x);

  void Start() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine FX();
  void Tint(const engine::Color& textColor, const engine::Color& shadowColor);
};

}  // namespace qor
