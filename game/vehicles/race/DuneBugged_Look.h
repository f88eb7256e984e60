#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Sprite;
class WheelCollider;
}  // namespace engine

namespace qor {

class DuneBugged_CarAtlas;

/// The race's picture slots. Buggies are drawn from generated sprites, one frame per heading the
/// rotation clamper can give, so a slot is bookkeeping (index, studio place and texture offset) that
/// keeps the five-slots-a-row layout of a render-texture atlas, should one ever replace the sprites.
class DuneBugged_CarAtlasManager : public engine::Component {
 public:
  static inline engine::Vector2 _singleCarAtlasSize{256, 256};
  static inline engine::Vector2 _rtSize{1280, 720};
  engine::Ref<engine::Object> quadTemplate;
  int _carCount = 0;
  engine::Vector3 _origin{0.0f}, _offset{0.0f}, _uvOffset{0.0f};

  [[nodiscard]] static DuneBugged_CarAtlasManager* instance() { return instance_.Get(); }
  /// Takes the next slot and makes the buggy's picture; returns the slot index.
  int Add(DuneBugged_CarAtlas& car);

  void Awake() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  static inline engine::Ref<DuneBugged_CarAtlasManager> instance_;
};

/// A buggy's picture: a sprite at the body's position snapped to a tenth of a unit, turned to the
/// camera's fixed angle, showing the frame of the clamper's heading.
class DuneBugged_CarAtlas : public engine::Component {
 public:
  static constexpr float PIXELS_PER_METERS = 10;
  /// Frames are named prefix + heading index ("buggy_red_7").
  std::string spritePrefix = "buggy_red_";
  int _index = -1;
  engine::Ref<engine::Object> quad;
  engine::Ref<engine::Object> referenceTransform;

  [[nodiscard]] static engine::Quaternion QuadRotation();
  [[nodiscard]] static engine::Vector3 SnapToPixels(const engine::Vector3& p);
  void SetQuadColor(const engine::Color& c);
  void Initialize();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<engine::Object> shadow_;
};

/// The buggy's shadow on the ground (in place of a shadow-only copy of a model).
class DuneBugged_CarShadowCaster : public engine::Component {
 public:
  engine::Ref<DuneBugged_CarAtlas> carAtlasReference;
  void LateUpdate() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The pictured rotation: the reference's with w and y rounded to 1/bubi_multiplier_h.
class DuneBugged_RotationClamper : public engine::Component {
 public:
  engine::Ref<engine::Object> referenceTransform;
  engine::Quaternion bubi{1, 0, 0, 0};
  int bubi_multiplier_h = 4;
  int bubi_multiplier_v = 25;

  [[nodiscard]] static engine::Quaternion Clamp(const engine::Quaternion& r, int h);
  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// A wheel sprite that copies its wheel's rotation and spins.
class DuneBugged_Wheel : public engine::Component {
 public:
  engine::Ref<engine::Object> linkedWheel;
  bool doSpeed = false, doRotation = false;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
