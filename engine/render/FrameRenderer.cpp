/*
 * Turns the scene's cameras and renderers into device calls and keeps count of them. RenderFrame
 * snapshots the cameras and sends the enabled ones through RenderCamera, which calls DrawScene
 * either straight on the camera's target or on a pooled texture that then passes through the image
 * effects. DrawScene gathers visible renderers, sorts them, joins them into batches, clears,
 * uploads once and draws. The counters and draw records fill up as this happens, and EndFrameStats
 * moves them to the "last frame" copies. The functions at the end forward to the current engine's
 * service and fall back to empty results without one.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

extern Camera* g_currentCamera;

namespace {
// Corners are already in clip space, so the quad is drawn with an identity matrix and fills
// whatever viewport is set. The white vertex colours leave the source's colours as they are.
const std::vector<Vertex> kQuad = {{{-1, -1, 0}, {0, 0}, Color(1.0f)},
                                   {{1, -1, 0}, {1, 0}, Color(1.0f)},
                                   {{1, 1, 0}, {1, 1}, Color(1.0f)},
                                   {{-1, 1, 0}, {0, 1}, Color(1.0f)}};
const std::vector<std::uint32_t> kQuadIndices = {0, 1, 2, 0, 2, 3};

// Where on the target a draw's triangles fall, in clip space (x0, y0, x1, y1); `everywhere` when
// some vertex lies behind the camera.
struct ClipArea {
  float x0, y0, x1, y1;
  bool everywhere;
  // `everywhere` on either side counts as an overlap, so a draw whose area is unknown is never
  // moved past another one.
  [[nodiscard]] bool Overlaps(const ClipArea& o) const {
    // Touching counts: a pixel on a shared edge must keep its order.
    return everywhere || o.everywhere || (x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1);
  }
};

// Bounds the vertices from `from` to the end, which are those the latest draw appended. The box is
// in clip space after the divide by w, where the viewport runs from -1 to 1 on both axes.
ClipArea AreaOf(const std::vector<Vertex>& vertices, std::size_t from, const Matrix4x4& vp) {
  ClipArea a{0, 0, 0, 0, false};
  bool first = true;
  for (std::size_t i = from; i < vertices.size(); ++i) {
    const Vector4 c = vp * Vector4(vertices[i].position, 1.0f);
    // Written as a negation so that a NaN w is caught along with zero and negative ones. Dividing
    // by such a w would give a meaningless box.
    if (!(c.w > 0.0f)) return {0, 0, 0, 0, true};
    const float x = c.x / c.w, y = c.y / c.w;
    if (!std::isfinite(x) || !std::isfinite(y)) return {0, 0, 0, 0, true};
    // The first vertex seeds the box. Starting from the zeros above would pull the origin in: x
    // values of 0.5 and 0.7 would give 0 to 0.7 instead of 0.5 to 0.7.
    if (first) a = {x, y, x, y, false};
    a.x0 = std::min(a.x0, x), a.y0 = std::min(a.y0, y), a.x1 = std::max(a.x1, x), a.y1 = std::max(a.y1, y);
    first = false;
  }
  // The rasteriser snaps corners to a small fraction of a pixel: widen by more than that (a third of a
  // pixel of a 640 px target).
  constexpr float kMargin = 1.0f / 1024.0f;
  a.x0 -= kMargin, a.y0 -= kMargin, a.x1 += kMargin, a.y1 += kMargin;
  return a;
}

// Draws that go out as one device call. The indices are kept per batch because a later draw may
// still join an earlier batch; they are laid end to end only once all batches are known. The two
// raw pointers rely on DrawScene holding the owners until the calls are made.
struct Batch {
  Material* material;
  Texture* texture;
  std::vector<std::uint32_t> indices;
  std::vector<ClipArea> areas;  // of each draw joined into it
  int renderers;
};

// Whether a call paints every pixel of its target's viewport with nothing of what was there before:
// an opaque material (drawn without blending) over one convex quad that holds the whole viewport (a
// screen quad; a backdrop seen by a tilted camera is a trapezoid). A clear before it changes no pixel.
bool PaintsWholeViewport(const Batch& b, const std::vector<Vertex>& vertices, const Matrix4x4& vp) {
  // Six indices are two triangles, the only shape tested here. A false answer merely keeps the
  // colour clear, so every doubtful case below returns false.
  if (b.material->GetFloat("_BlendMode") != 2.0f || b.indices.size() != 6) return false;
  Vector2 at[6];
  for (int k = 0; k < 6; ++k) {
    const Vector4 c = vp * Vector4(vertices[b.indices[k]].position, 1.0f);
    if (!(c.w > 0.0f)) return false;
    at[k] = Vector2(c.x / c.w, c.y / c.w);
    if (!std::isfinite(at[k].x) || !std::isfinite(at[k].y)) return false;
  }
  // Twice the signed area of triangle a, b, p: positive with p to the left of a→b, zero on the
  // line. For a=(0,0), b=(1,0), p=(0,1) it is 1.
  auto side = [](Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  // The two triangles share an edge (p, q); r and s are their other corners.
  int shared[2], n = 0, r = -1, s = -1;
  // Corners are matched by vertex index, not by position. `shared`, r and s hold places in `at`:
  // indices 0,1,2,0,2,3 give shared = {0, 2}, r = 1 and, below, s = 5.
  for (int i = 0; i < 3; ++i) {
    bool inB = false;
    for (int j = 3; j < 6; ++j) inB = inB || b.indices[i] == b.indices[j];
    if (inB && n < 2) shared[n++] = i;
    else if (!inB) r = i;
  }
  // Fewer than two shared corners means no common edge. The same triangle given twice leaves r at
  // -1 and is refused too.
  if (n != 2 || r < 0) return false;
  for (int j = 3; j < 6; ++j)
    if (b.indices[j] != b.indices[shared[0]] && b.indices[j] != b.indices[shared[1]]) s = j;
  if (s < 0) return false;
  const Vector2 p = at[shared[0]], q = at[shared[1]];
  // A convex quad: r and s on either side of p-q, p and q on either side of r-s.
  if (!(side(p, q, at[r]) * side(p, q, at[s]) < 0.0f) || side(at[r], at[s], p) * side(at[r], at[s], q) > 0.0f) return false;
  // All three signs agreeing puts the point inside for either winding, and a zero counts as
  // inside, so a quad that ends exactly on the viewport's edge still covers it.
  auto inside = [&](Vector2 a, Vector2 b2, Vector2 c, Vector2 pt) {
    const float d0 = side(a, b2, pt), d1 = side(b2, c, pt), d2 = side(c, a, pt);
    return (d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f) || (d0 <= 0.0f && d1 <= 0.0f && d2 <= 0.0f);
  };
  // The quad is convex, so holding the four viewport corners means holding everything between
  // them. Each corner may lie in either triangle.
  for (const Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
    if (!inside(at[0], at[1], at[2], corner) && !inside(at[3], at[4], at[5], corner)) return false;
  return true;
}

// A camera's image effects that change its picture. Weak handles: a pass of the game's may destroy
// or switch off objects while the others run.
std::vector<Ref<ImageEffect>> ActiveEffects(Camera& camera) {
  std::vector<Ref<ImageEffect>> effects;
  if (camera.gameObject())
    for (ImageEffect* e : camera.gameObject()->GetComponentsInChildren<ImageEffect>())
      if (e->isActiveAndEnabled() && e->IsSupported() && !e->IsNeutral()) effects.emplace_back(e);
  return effects;
}
}  // namespace

// With no GPU the window reads as zeroed RGBA of the configured size, four bytes a pixel, while a
// render texture gives back its CPU-side pixels.
void NullDevice::ReadPixels(RenderTexture* target, std::vector<std::uint8_t>& out, int& w, int& h) {
  if (!target) {
    w = size_.x;
    h = size_.y;
    out.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return;
  }
  w = target->width();
  h = target->height();
  out = target->pixels();
}

FrameRenderer::FrameRenderer(std::unique_ptr<RenderDevice> device, std::string screenshotPath, int screenshotFrame)
    : device_(std::move(device)), screenshotPath_(std::move(screenshotPath)), screenshotFrame_(screenshotFrame) {
  // An empty path leaves the state at None, and Present then never takes a picture.
  if (!screenshotPath_.empty()) screenshotState_ = ScreenshotState::Pending;
  if (auto blit = Shader::Find("blit")) blitMaterial_ = std::make_shared<Material>(blit, "Blit");
}

FrameRenderer::~FrameRenderer() = default;

FrameRenderer* FrameRenderer::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetService<FrameRenderer>() : nullptr;
}

Rect FrameRenderer::WindowRect() const {
  Vector2Int s = device_->screenSize();
  return Rect{0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

// Only an exact size match is reused. The texture leaves the pool, so no other caller gets it
// until it is released, and it still holds whatever was last drawn into it. Sizes below 1 are
// raised to 1.
std::shared_ptr<RenderTexture> FrameRenderer::GetTemporary(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  for (auto it = pool_.begin(); it != pool_.end(); ++it) {
    if ((*it)->width() == w && (*it)->height() == h) {
      auto rt = *it;
      pool_.erase(it);
      return rt;
    }
  }
  return std::make_shared<RenderTexture>(w, h, "Temporary");
}

void FrameRenderer::Prepare() {
  // Each camera with image effects takes one render texture for its picture and one per effect.
  std::vector<std::shared_ptr<RenderTexture>> made;
  for (Camera* cam : Camera::allCameras()) {
    if (!cam->isActiveAndEnabled()) continue;
    const std::size_t effects = ActiveEffects(*cam).size();
    if (effects == 0) continue;
    const Rect vp = cam->pixelRect();
    // Has to be the same size computation as in RenderCamera, since the pool matches sizes
    // exactly.
    const int w = std::max(1, static_cast<int>(vp.width)), h = std::max(1, static_cast<int>(vp.height));
    for (std::size_t i = 0; i <= effects; ++i) made.push_back(GetTemporary(w, h));
  }
  // Released only after all have been taken: giving each back at once would let the next
  // GetTemporary return the same texture, and the pool would end up with one per size.
  for (auto& rt : made) ReleaseTemporary(std::move(rt));
}

// The pool keeps at most 16 textures and drops the one that was returned longest ago. The caller
// must stop using the texture, as the next GetTemporary of that size may hand it out.
void FrameRenderer::ReleaseTemporary(std::shared_ptr<RenderTexture> rt) {
  if (!rt) return;
  if (pool_.size() >= 16) pool_.erase(pool_.begin());
  pool_.push_back(std::move(rt));
}

void FrameRenderer::RenderFrame() {
  // Visibility is gathered afresh each frame: DrawScene sets the flag again for any renderer that
  // at least one camera sees.
  for (Renderer* r : Renderer::All()) r->SetVisibleThisFrame(false);
  Color lights;
  if (Light::SumLights(lights)) Shader::SetGlobalColor("_LightColor", lights);
  // A snapshot of weak handles, because image effects run game code that may destroy cameras or
  // change the list during the loop below.
  std::vector<Ref<Camera>> cameras;
  for (Camera* c : Camera::allCameras()) cameras.emplace_back(c);
  // The window starts black unless its first camera paints all of it anyway.
  const Camera* first = nullptr;
  for (const Ref<Camera>& c : cameras)
    if (!c->targetTexture()) {
      first = c.Get();
      break;
    }
  const bool covered = first && first->rect() == Rect{0, 0, 1, 1} &&
                       (first->clearFlags() == CameraClearFlags::SolidColor || first->clearFlags() == CameraClearFlags::Skybox);
  if (!covered) {
    device_->SetTarget(nullptr, WindowRect());
    device_->Clear(true, true, Color(0, 0, 0, 1));
    ++stats_.colourClears;
  }
  for (const Ref<Camera>& ref : cameras) {
    Camera* cam = ref.Get();
    // Checked just before each camera's turn, since an earlier camera's effects may have destroyed
    // or disabled it.
    if (!cam || !cam->isActiveAndEnabled() || cam->gameObject()->destroyRequested()) continue;
    RenderCamera(*cam);
  }
  EndFrameStats();
}

void FrameRenderer::EndFrameStats() {
  last_ = stats_;
  // Swapping hands the finished records over without copying them and lets the older vector's
  // storage serve the next frame.
  lastDraws_.swap(draws_);
  // Counting starts again here, so cameras rendered by hand before the next render phase count too.
  draws_.clear();
  stats_ = {};
}

void FrameRenderer::RenderCamera(Camera& camera) {
  // Saved and put back at the end so that a camera rendered from within another camera's effect
  // leaves the outer one current again.
  Camera* previous = g_currentCamera;
  g_currentCamera = &camera;
  cameraName_ = camera.gameObject() ? camera.gameObject()->name : std::string();
  RenderTexture* target = camera.targetTexture().get();  // nullptr: the window
  const Rect vp = camera.pixelRect();
  ++stats_.camerasRendered;

  const std::vector<Ref<ImageEffect>> effects = ActiveEffects(camera);

  if (effects.empty()) {
    DrawScene(camera, target, vp);
  } else {
    // The cast drops fractions, so a viewport 639.5 wide gets a 639 wide texture, and an empty one
    // still gets 1 by 1. The temporary holds only the camera's picture, which is why its viewport
    // starts at 0, 0.
    const int w = std::max(1, static_cast<int>(vp.width)), h = std::max(1, static_cast<int>(vp.height));
    auto a = GetTemporary(w, h);
    const bool keeps = camera.clearFlags() == CameraClearFlags::Depth || camera.clearFlags() == CameraClearFlags::Nothing;
    // A camera that does not clear draws over what the target holds: its effects start from that.
    if (keeps) device_->Copy(target, *a);
    DrawScene(camera, a.get(), Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    for (const Ref<ImageEffect>& ref : effects) {
      ImageEffect* e = ref.Get();
      // An effect may have been destroyed or switched off by one before it. Skipping it leaves `a`
      // as the input of the next.
      if (!e || !e->isActiveAndEnabled()) continue;
      auto b = GetTemporary(w, h);
      try {
        e->OnRenderImage(*a, *b);
      } catch (const std::exception& ex) {
        Log::Errorf("Image effect on '{}' failed: {}", cameraName_, ex.what());
        // The failed effect's input is copied to its output, so the chain goes on as if that
        // effect were not there.
        Blit(a.get(), b.get(), nullptr);
      }
      // Returning the input before the next effect asks for an output means this chain holds at
      // most two textures at a time, however many effects there are.
      ReleaseTemporary(std::move(a));
      a = std::move(b);
    }
    // Back into the camera's viewport of its target.
    device_->SetTarget(target, vp);
    // The effects may have changed the device's target and buffers through Blit, so both are set
    // again before this draw.
    device_->Upload(kQuad, kQuadIndices);
    if (blitMaterial_) {
      device_->Draw(0, 6, *blitMaterial_, a.get(), Matrix4x4(1.0f), true);
      if (target) target->gpuDirty = true;
    }
    ++stats_.drawCalls;
    ++stats_.blits;
    draws_.push_back({cameraName_, "Blit", blitMaterial_ ? blitMaterial_->id() : 0, a->name(), a->id(), 0, 6, true});
    ReleaseTemporary(std::move(a));
  }
  g_currentCamera = previous;
}

// Works in a fixed order: cull and collect items, sort them back to front, batch them, clear, then
// upload and draw. The clear waits for the batches because the first one decides whether colour
// needs clearing.
void FrameRenderer::DrawScene(Camera& camera, RenderTexture* target, const Rect& viewport) {
  // After the draws are gathered: a first call that paints the whole viewport makes the colour
  // clear needless (a full-screen pass less for a software driver).
  auto clear = [&](bool colour) {
    // The target is bound here even for a camera that clears nothing, so this lambda has to run
    // before any draw.
    device_->SetTarget(target, viewport);
    switch (camera.clearFlags()) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor:
        device_->Clear(colour, true, camera.backgroundColor());
        stats_.colourClears += colour ? 1 : 0;
        break;
      case CameraClearFlags::Depth: device_->Clear(false, true, camera.backgroundColor()); break;
      case CameraClearFlags::Nothing: break;
    }
  };
  if (target) target->gpuDirty = true;

  items_.clear();
  const std::uint32_t mask = camera.cullingMask();
  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 vp = camera.projectionMatrix() * view;
  const bool customAxis = camera.transparencySortMode() == TransparencySortMode::CustomAxis;
  const Vector3 axis = camera.transparencySortAxis();
  // The larger the value, the earlier the draw. By default it is the negated view-space z, read
  // from the matrix's third row (GLM indexes the column first): with an identity view, z = -5
  // gives 5. A custom axis uses the position's projection on it instead.
  auto sortDistance = [&](const Vector3& p) {
    return customAxis ? glm::dot(p, axis) : -(view[0][2] * p.x + view[1][2] * p.y + view[2][2] * p.z + view[3][2]);
  };
  for (Renderer* r : Renderer::All()) {
    Object* obj = r->gameObject();
    if (!obj || obj->isAsset() || !r->isActiveAndEnabled()) continue;
    // The range check comes first because shifting a 32-bit value by a negative amount or by 32
    // and more is undefined. Layer 3 tests mask bit 8.
    if (obj->layer < 0 || obj->layer > 31 || !(mask & (1u << obj->layer))) continue;
    r->ResolveMaterialPath();
    if (r->sharedMaterials().empty()) continue;
    if (!Camera::IsInView(vp, r->bounds())) continue;
    r->SetVisibleThisFrame(true);
    if (!drawLists_) {
      ++stats_.renderersDrawn;
      continue;
    }
    Item item{};
    item.innerLayer = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
    item.innerOrder = r->sortingOrder();
    item.innerDistance = sortDistance(obj->transform().position());
    item.innerSerial = r->serial();
    item.renderer = r;
    // Looking up the hierarchy is skipped when no sorting group exists. Members of an active group
    // share its outer key, so they sort against outsiders as one block and among themselves by the
    // inner key.
    SortingGroup* group = SortingGroup::Count() > 0 ? obj->GetComponentInParent<SortingGroup>() : nullptr;
    if (group && group->isActiveAndEnabled()) {
      item.layer = SortingLayer::GetLayerValueFromID(group->sortingLayerID);
      item.order = group->sortingOrder;
      item.distance = sortDistance(group->transform().position());
      item.serial = group->serial();
    } else {
      item.layer = item.innerLayer;
      item.order = item.innerOrder;
      item.distance = item.innerDistance;
      item.serial = item.innerSerial;
    }
    items_.push_back(item);
  }
  if (!drawLists_) {
    clear(true);
    return;
  }
  // Layer, then order, then distance: an item of order 1 at distance 50 is drawn after one of
  // order 0 at distance 5. std::sort does not keep the order of equal items, so the serials settle
  // ties the same way every frame and stop overlapping sprites from flickering.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;  // farther first
    if (a.serial != b.serial) return a.serial < b.serial;
    if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
    if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
    if (a.innerDistance != b.innerDistance) return a.innerDistance > b.innerDistance;
    return a.innerSerial < b.innerSerial;
  });

  vertices_.clear();
  indices_.clear();
  // Draws of one material and texture go into one call. A draw joins the last such call when no
  // call after that one touches its area: the order of draws that share no pixel changes no pixel.
  std::vector<Batch> batches;
  // Batches hold raw pointers, and the texture a renderer returns may have no other owner. These
  // two lists keep textures and materials alive until the last Draw below.
  std::vector<std::shared_ptr<Texture>> keepAlive;
  std::vector<std::shared_ptr<Material>> keepMaterials;
  std::vector<std::uint32_t> drawn;
  for (const Item& it : items_) {
    std::shared_ptr<Texture> tex;
    try {
      tex = it.renderer->drawTexture();
    } catch (const std::exception& ex) {
      Log::Errorf("Renderer on '{}' failed: {}", it.renderer->gameObject()->name, ex.what());
      continue;
    }
    bool counted = false;
    // The geometry is appended once for each material, so a renderer with two materials is drawn
    // twice, in list order.
    for (const auto& m : it.renderer->sharedMaterials()) {
      if (!m) continue;
      const std::size_t firstVertex = vertices_.size();
      drawn.clear();
      bool drew = false;
      try {
        // The indices must count from the start of `vertices_`, not from this draw's first vertex:
        // all batches share one vertex buffer and are drawn without a base offset.
        drew = it.renderer->AppendVisibleGeometry(vertices_, drawn, vp);
      } catch (const std::exception& ex) {
        Log::Errorf("Renderer on '{}' failed: {}", it.renderer->gameObject()->name, ex.what());
      }
      // Without geometry the remaining materials are given up as well. Vertices appended before a
      // failure stay in the buffer, but no index refers to them.
      if (!drew || drawn.empty()) break;
      const ClipArea area = AreaOf(vertices_, firstVertex, vp);
      Batch* into = nullptr;
      // A few calls back at most: the areas checked grow with every call passed.
      constexpr std::ptrdiff_t kLookBack = 8;
      // Capped by the number of batches so that the iterator never runs past rend(): with 3
      // batches the search ends after 3.
      const auto stop = batches.rbegin() + std::min<std::ptrdiff_t>(kLookBack, std::ssize(batches));
      for (auto b = batches.rbegin(); b != stop; ++b) {
        // The match is tested before the overlap, since a draw appended to a batch still comes
        // after those already in it. Given batches A, B and a new draw that fits A, B is looked at
        // first: if their areas overlap the search stops and a new batch is made, otherwise the
        // draw joins A.
        if (b->material == m.get() && b->texture == tex.get()) {
          into = &*b;
          break;
        }
        if (std::any_of(b->areas.begin(), b->areas.end(), [&](const ClipArea& a) { return a.Overlaps(area); })) break;
      }
      if (into) {
        // A renderer already counted through an earlier material is not counted again when it
        // joins an existing batch.
        into->renderers += counted ? 0 : 1;
      } else {
        batches.push_back({m.get(), tex.get(), {}, {}, 1});
        // Taken after the push, which may move the whole vector and invalidate earlier pointers.
        into = &batches.back();
        if (tex) keepAlive.push_back(tex);
        keepMaterials.push_back(m);
      }
      into->indices.insert(into->indices.end(), drawn.begin(), drawn.end());
      into->areas.push_back(area);
      counted = true;
    }
    if (counted) ++stats_.renderersDrawn;
  }
  // Only the first batch can replace the clear, as nothing is drawn before it. With no batches the
  // clear is all the camera shows.
  clear(batches.empty() || !PaintsWholeViewport(batches.front(), vertices_, vp));
  if (batches.empty()) return;
  stats_.vertices += static_cast<int>(vertices_.size());
  std::vector<std::size_t> firsts;
  for (const Batch& b : batches) {
    // Each batch's start within the joined index list: batches of 6, 12 and 6 indices start at 0,
    // 6 and 18.
    firsts.push_back(indices_.size());
    indices_.insert(indices_.end(), b.indices.begin(), b.indices.end());
  }
  // The GL device keeps pointers to both vectors and reads them during Draw, so neither may change
  // until the loop below is done.
  device_->Upload(vertices_, indices_);
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    device_->Draw(firsts[i], b.indices.size(), *b.material, b.texture, vp, false);
    ++stats_.drawCalls;
    draws_.push_back({cameraName_, b.material->name(), b.material->id(), b.texture ? b.texture->name() : std::string(),
                      b.texture ? b.texture->id() : 0, b.renderers, static_cast<int>(b.indices.size()), false});
  }
}

// A null material stands for the plain blit one and a null destination for the window. The device
// is left with this target and the quad's buffers, so a caller that goes on drawing must set its
// own again.
void FrameRenderer::Blit(Texture* source, RenderTexture* destination, Material* material) {
  Material* m = material ? material : blitMaterial_.get();
  ++stats_.drawCalls;
  ++stats_.blits;
  draws_.push_back({g_currentCamera ? cameraName_ : std::string(), m ? m->name() : std::string("Blit"), m ? m->id() : 0,
                    source ? source->name() : std::string(), source ? source->id() : 0, 0, 6, true});
  if (!m) return;
  const Rect full =
      destination ? Rect{0, 0, static_cast<float>(destination->width()), static_cast<float>(destination->height())}
                  : WindowRect();
  device_->SetTarget(destination, full);
  device_->Upload(kQuad, kQuadIndices);
  device_->Draw(0, 6, *m, source, Matrix4x4(1.0f), true);
  if (destination) destination->gpuDirty = true;
}

void FrameRenderer::Read(RenderTexture* rt, std::vector<std::uint8_t>& out, int& w, int& h) {
  device_->ReadPixels(rt, out, w, h);
}

void FrameRenderer::Present(long frame) {
  // Leaving Pending on either outcome means the screenshot is tried once. The frame has to match
  // exactly; if that number is never presented, the state stays Pending.
  if (screenshotState_ == ScreenshotState::Pending && frame == screenshotFrame_) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    Read(nullptr, px, w, h);  // the back buffer, before the swap
    if (!device_->hasGpu()) Log::Warning("Screenshot: no GL context, the picture is blank");
    if (WritePng(screenshotPath_, w, h, px)) {
      screenshotState_ = ScreenshotState::Written;
      Log::Noticef("Screenshot written to '{}'", screenshotPath_);
    } else {
      screenshotState_ = ScreenshotState::Failed;
      Application::Quit();
    }
  }
  device_->Present();
}

// ---- calls that reach the service ---------------------------------------------------------------

namespace {
// The accessors below return references, so their fallbacks must outlive the call.
const RenderStats kNoStats;
const std::vector<DrawRecord> kNoDraws;
}  // namespace

const RenderStats& Graphics::stats() {
  FrameRenderer* f = FrameRenderer::Current();
  return f ? f->stats() : kNoStats;
}
const RenderStats& Graphics::lastFrameStats() {
  FrameRenderer* f = FrameRenderer::Current();
  return f ? f->lastStats() : kNoStats;
}
const std::vector<DrawRecord>& Graphics::lastFrameDraws() {
  FrameRenderer* f = FrameRenderer::Current();
  return f ? f->lastDraws() : kNoDraws;
}
void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material) {
  if (FrameRenderer* f = FrameRenderer::Current()) f->Blit(source, destination, material);
}
bool Graphics::hasGpu() {
  FrameRenderer* f = FrameRenderer::Current();
  return f && f->hasGpu();
}
// Without a GPU this gives an empty vector and a size of 0 by 0, unlike Read, which returns a
// blank picture of the window's size from the null device.
std::vector<std::uint8_t> Graphics::ReadScreen(int& width, int& height) {
  std::vector<std::uint8_t> out;
  width = height = 0;
  if (FrameRenderer* f = FrameRenderer::Current(); f && f->hasGpu()) f->Read(nullptr, out, width, height);
  return out;
}

const std::vector<std::uint8_t>& RenderTexture::ReadPixels() {
  if (FrameRenderer* f = FrameRenderer::Current(); f && f->hasGpu()) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    f->Read(this, px, w, h);
    // The CPU copy is replaced only by a picture of exactly its own size, so its dimensions and
    // byte count stay in step.
    if (w == width() && h == height() && px.size() == MutablePixels().size()) MutablePixels() = std::move(px);
    gpuDirty = false;
  }
  return pixels();
}

void Camera::Render() {
  if (FrameRenderer* f = FrameRenderer::Current()) f->RenderCamera(*this);
}

}  // namespace engine
