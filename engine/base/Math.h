#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
/// RGBA, components may exceed 1 (tints above white are allowed).
using Color = glm::vec4;

/// Rotation from Euler angles in degrees: z first, then x, then y (the platform's order).
[[nodiscard]] Quaternion EulerToQuat(const Vector3& degrees);
/// Euler angles in degrees, each in 0..360, inverse of EulerToQuat.
[[nodiscard]] Vector3 QuatToEuler(const Quaternion& q);

}  // namespace engine
