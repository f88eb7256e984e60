/*
 * Start stores the camera's projection in `op` and Update writes it back each frame, so a
 * projection set elsewhere lasts only until the next Update; without a camera nothing happens.
 */
#include "game/core/CameraProjectionMatrix.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace qor {

void CameraProjectionMatrix::Start() {
  cam = gameObject()->GetComponent<engine::Camera>();
  if (engine::Camera* c = cam.Get()) op = c->projectionMatrix();
}

void CameraProjectionMatrix::Update() {
  if (engine::Camera* c = cam.Get()) c->SetProjectionMatrix(op);
}

void CameraProjectionMatrix::Register(engine::TypeRegistry& reg) {
  reg.Class<CameraProjectionMatrix>("CameraProjectionMatrix").Base<engine::Component>();
}

}  // namespace qor
