#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Engine;
class Material;
class RenderTexture;
class Texture;

/// The render service: sorts, culls and batches renderers per camera, runs image effects, counts
/// draw calls and hands the work to a device (GL or null).
class FrameRenderer {
 public:
  FrameRenderer(std::unique_ptr<RenderDevice> device, std::string screenshotPath, int screenshotFrame);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  [[nodiscard]] RenderDevice& device() { return *device_; }
  [[nodiscard]] bool hasGpu() const { return device_->hasGpu(); }
  /// Off: cameras mark what they see but build, batch and record no draw calls (null renderer).
  void SetDrawLists(bool on) { drawLists_ = on; }

  /// The render phase: every enabled camera by depth, with its effects.
  void RenderFrame();
  /// The present phase: the screenshot when due, then the window's swap. A screenshot that cannot be
  /// written is logged and asks the application to quit: the run's one requested output is lost.
  void Present(long frame);
  enum class ScreenshotState { None, Pending, Written, Failed };
  /// None without a screenshot path; Pending until its frame is presented.
  [[nodiscard]] ScreenshotState screenshotState() const { return screenshotState_; }
  /// Draws one camera (its effects too).
  void RenderCamera(Camera& camera);
  void Blit(Texture* source, RenderTexture* destination, Material* material);
  /// Pixels of a render texture, or of the window for nullptr (RGBA, bottom row first).
  void Read(RenderTexture* rt, std::vector<std::uint8_t>& out, int& w, int& h);

  /// A pooled render texture of at least this size; give it back with ReleaseTemporary.
  std::shared_ptr<RenderTexture> GetTemporary(int w, int h);
  void ReleaseTemporary(std::shared_ptr<RenderTexture> rt);
  /// Fills the pool with the render textures the scene's cameras and their effects draw into, so
  /// that a freshly loaded scene's first frame makes none.
  void Prepare();

  [[nodiscard]] const RenderStats& stats() const { return stats_; }
  [[nodiscard]] const RenderStats& lastStats() const { return last_; }
  [[nodiscard]] const std::vector<DrawRecord>& lastDraws() const { return lastDraws_; }
  /// The service of the current engine (nullptr when none is installed).
  [[nodiscard]] static FrameRenderer* Current();

 private:
  // Outer key: the renderer's sorting group (or the renderer itself); inner key: the renderer.
  struct Item {
    int layer;
    int order;
    float distance;
    std::uint64_t serial;
    int innerLayer;
    int innerOrder;
    float innerDistance;
    std::uint64_t innerSerial;
    class Renderer* renderer;
  };
  void DrawScene(Camera& camera, RenderTexture* target, const Rect& viewport);
  [[nodiscard]] Rect WindowRect() const;
  void EndFrameStats();

  std::unique_ptr<RenderDevice> device_;
  bool drawLists_ = true;
  std::string screenshotPath_;
  int screenshotFrame_;
  ScreenshotState screenshotState_ = ScreenshotState::None;
  std::shared_ptr<Material> blitMaterial_;
  std::vector<std::shared_ptr<RenderTexture>> pool_;
  std::vector<Item> items_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  RenderStats stats_, last_;
  std::vector<DrawRecord> draws_, lastDraws_;
  std::string cameraName_;
};

}  // namespace engine
