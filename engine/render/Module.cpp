/*
 * Sets up rendering for an engine: registers the reflected types and resource loaders, reads the
 * sorting layers, picks a drawing device and hooks the frame renderer into the engine's phases.
 * Install first resets the shared state (shader globals, render settings, sorting layers) so that
 * nothing carries over from an earlier engine in the same process. It then hands the device to the
 * FrameRenderer service, which the hooks call to prepare, render and present.
 */
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/Effects.h"

namespace engine::render {

// Renderer is registered ahead of MeshRenderer, which names it as its base.
void RegisterTypes(TypeRegistry& reg) {
  reg.Class<Rect>("Rect").Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  Renderer::Register(reg);
  SpriteRenderer::Register(reg);
  MeshRenderer::Register(reg);
  Camera::Register(reg);
  ImageEffect::Register(reg);
  MaterialPass::Register(reg);
  Light::Register(reg);
  SortingGroup::Register(reg);
  RegisterEffects(reg);
}

std::shared_ptr<Material> LoadMaterialFile(const std::string& path);

// Registers the loaders for both materials and textures; ResolveMaterialPath and the material
// files load through them.
void RegisterTextureLoader() {
  Resources::RegisterLoader<Material>([](const std::string& path) { return LoadMaterialFile(path); });
  Resources::RegisterLoader<Texture>([](const std::string& path) -> std::shared_ptr<Texture> {
    // The empty extension accepts a path that already carries its own, besides one that needs
    // ".png".
    auto file = Resources::FindFile(path, {"", ".png"});
    if (!file) return nullptr;
    return Texture::FromFile(*file);
  });
}

// Optional content/render/sorting_layers.json: {"layers": ["Background", "Default", ...]} in drawing order.
void LoadSortingLayers() {
  // Done before looking for the file, so a missing or malformed one leaves the reset layers in
  // place.
  SortingLayer::Reset();
  auto file = Resources::FindFile("render/sorting_layers", {".json"});
  if (!file) return;
  auto text = Resources::ReadText(*file);
  nlohmann::json doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (doc.is_discarded() || !doc.contains("layers") || !doc["layers"].is_array()) {
    Log::Errorf("{}: expected {{\"layers\": [names]}}", file->string());
    return;
  }
  std::vector<std::string> names;
  // Entries that are not strings are skipped without a log, and the rest keep their order.
  for (const auto& n : doc["layers"])
    if (n.is_string()) names.push_back(n.get<std::string>());
  SortingLayer::SetLayers(names);
}

void Install(Engine& engine) {
  const EngineConfig& cfg = engine.config();
  Shader::ClearGlobals();
  RenderSettings::Reset();
  RegisterTextureLoader();
  LoadSortingLayers();

  std::unique_ptr<RenderDevice> device;
  if (!cfg.nullRenderer) {
    device = CreateGlDevice(cfg.windowWidth, cfg.windowHeight, cfg.headless, cfg.fullscreen);
    if (!device) Log::Warning("Renderer: no GL context, drawing nothing (null renderer)");
  }
  // Reached both when the null renderer was asked for and when the GL device could not be created.
  if (!device) {
    device = std::make_unique<NullDevice>(Vector2Int(cfg.windowWidth, cfg.windowHeight));
    // No window exists to report a size, so the configured one is reported here, and the handler
    // confirms each requested mode at once: asking for 800 by 600 reports 800 by 600.
    Screen::ReportSize(cfg.windowWidth, cfg.windowHeight, false);
    Screen::SetModeHandler([](int w, int h, bool fs) { Screen::ReportSize(w, h, fs); });
  }
  auto& fr = engine.AddService<FrameRenderer>(
      std::make_unique<FrameRenderer>(std::move(device), cfg.screenshotPath, cfg.screenshotFrame));
  // Without a GPU, draw lists are off unless the configuration asks for them.
  fr.SetDrawLists(fr.hasGpu() || cfg.nullRendererDrawLists);
  Engine* e = &engine;
  // The hooks capture the service by reference and the engine by pointer, so both must outlive
  // them.
  engine.AddHook(Engine::Phase::Render, [&fr] { fr.RenderFrame(); });
  engine.AddHook(Engine::Phase::Present, [&fr, e] { fr.Present(e->frames()); });
  engine.AddHook(Engine::Phase::SceneLoaded, [&fr] { fr.Prepare(); });
}

}  // namespace engine::render
