/*
 * Shears the projection once in Start and then supplies the view matrix on request. The two
 * UpdateMatrix methods differ just in the snapping and share ApplyView, which builds the view and
 * puts the camera back at its fixed local offset. Update separately publishes the scaled camera
 * position to the shaders.
 */
#include "game/core/GameCamera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace qor {

namespace {
const engine::Vector3 kChildCameraPos{0.0f, 100.0f, -100.0f};
}

void GameCamera::Start() {
  _camera = gameObject()->GetComponent<engine::Camera>();
  engine::Camera* cam = _camera.Get();
  if (!cam) return;
  // With [1][1] = 2, [2][1] becomes -2: a view-space point at height 3 and z -4 gets 2*3 +
  // (-2)*(-4) = 14, the same as height 7 at z 0.
  _cameraProjection = cam->projectionMatrix();
  // Row 1, column 2 carries view depth into clip height: with it equal to minus row 1, column 1,
  // a point's height and its depth raise it on screen alike (glm is column-major: [col][row]).
  _cameraProjection[2][1] = -_cameraProjection[1][1];
  // Height is derived from the depth offset: a local z of -100 gives (0, 100, -100), the offset
  // ApplyView restores.
  const engine::Vector3 lp = transform().localPosition();
  transform().SetLocalPosition({0.0f, -lp.z, lp.z});
  cam->SetProjectionMatrix(_cameraProjection);
}

void GameCamera::Update() {
  const engine::Vector3 p = transform().position();
  _cameraSSP = {p.x / 20.0f, p.y / 20.0f, 0.0f, 0.0f};
  engine::Shader::SetGlobalVector("_CameraSSP", _cameraSSP);
}

void GameCamera::UpdateMatrixWithSnap() {
  const engine::Vector3 p = transform().position();
  // Floor rounds towards minus infinity, so 1.27 becomes 1.2 and -1.27 becomes -1.3.
  transform().SetPosition(
      {std::floor(p.x * 10.0f) / 10.0f, std::floor(p.y * 10.0f) / 10.0f, std::floor(p.z * 10.0f) / 10.0f});
  ApplyView();
}

void GameCamera::UpdateMatrixWithoutSnap() { ApplyView(); }

void GameCamera::ApplyView() {
  engine::Camera* cam = _camera.Get();
  if (!cam) cam = gameObject()->GetComponent<engine::Camera>();
  if (cam) {
    // The flip negates view-space z, so a point 5 units along the camera's local +z ends up at -5,
    // where the projection expects what lies ahead.
    const engine::Matrix4x4 flip = glm::scale(engine::Matrix4x4(1.0f), engine::Vector3(1.0f, 1.0f, -1.0f));
    cam->SetWorldToCameraMatrix(flip * transform().worldToLocalMatrix());
  }
  // This must follow the matrix, which needs the snapped position; restoring the offset keeps the
  // snapping from building up over frames.
  transform().SetLocalPosition(kChildCameraPos);
}

void GameCamera::Register(engine::TypeRegistry& reg) {
  reg.Class<GameCamera>("GameCamera").Base<engine::Component>().Field("syncProjection", &GameCamera::syncProjection);
}

}  // namespace qor
