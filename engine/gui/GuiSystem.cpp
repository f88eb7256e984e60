#include "engine/gui/GuiSystem.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/gui/ImGuiBackend.h"
#include "engine/scene/Object.h"

namespace engine {

namespace gui_detail {
std::vector<Ref<GuiBehaviour>>& Behaviours();
int StbAnchor();
}  // namespace gui_detail

GuiSystem::GuiSystem(bool headless) : headless_(headless), backend_(std::make_unique<ImGuiBackend>()) {
  (void)gui_detail::StbAnchor();
  // QOR_GUI_HEADLESS=1 asks for the pass in headless runs without code.
  if (const char* v = std::getenv("QOR_GUI_HEADLESS"); v && std::string(v) == "1") headlessPass_ = true;
}

GuiSystem::~GuiSystem() = default;

GuiSystem* GuiSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetService<GuiSystem>() : nullptr;
}

bool GuiSystem::drawing() const { return backend_ && backend_->ready(); }

void GuiSystem::ProcessSdlEvent(const void* sdlEvent) {
  if (backend_) backend_->ProcessEvent(sdlEvent);
}

GuiCommand& GuiSystem::Record(GuiCommand c) {
  c.owner = current_ ? current_->handle() : HandleId{};
  c.index = currentIndex_++;
  frame_.push_back(std::move(c));
  return frame_.back();
}

const GuiSystem::Result* GuiSystem::Find(const GuiCommand& c) const {
  auto it = results_.find(KeyOf(c));
  // A result belongs to the same control: same kind at the same place, else it is stale.
  if (it == results_.end() || it->second.kind != c.kind || !(it->second.rect == c.rect)) return nullptr;
  return &it->second;
}

void GuiSystem::ResolveClick() {
  hasClick_ = false;
  for (auto it = frame_.rbegin(); it != frame_.rend(); ++it) {  // topmost first
    if (it->kind != GuiCommand::Kind::Button && it->kind != GuiCommand::Kind::Toggle) continue;
    if (!it->rect.Contains(pendingClick_)) continue;
    Result r{it->kind, it->rect};
    r.value = it->kind == GuiCommand::Kind::Button ? 1.0f : (it->value != 0 ? 0.0f : 1.0f);
    nextResults_[KeyOf(*it)] = r;
    return;
  }
}

void GuiSystem::RunPass() {
  if (!active()) {
    lastFrame_.clear();
    return;
  }
  results_ = std::move(nextResults_);
  nextResults_.clear();
  frame_.clear();

  auto& list = gui_detail::Behaviours();
  std::erase_if(list, [](const Ref<GuiBehaviour>& r) { return !r; });
  const std::vector<Ref<GuiBehaviour>> snapshot = list;  // OnGUI may create or destroy behaviours
  for (const Ref<GuiBehaviour>& ref : snapshot) {
    GuiBehaviour* b = ref.Get();
    if (!b || !b->enabled() || !b->gameObject() || !b->gameObject()->activeInHierarchy()) continue;
    current_ = b;
    currentIndex_ = 0;
    state_ = State{};
    const std::size_t first = frame_.size();
    try {
      b->OnGUI();
    } catch (const std::exception& e) {
      Log::Errorf("GUI: OnGUI of {} failed: {}", b->gameObject()->name, e.what());
    } catch (...) {
      Log::Errorf("GUI: OnGUI of {} failed", b->gameObject()->name);
    }
    current_ = nullptr;
    // Destroying itself inside OnGUI leaves its controls, which are still drawn this frame.
    const int depth = ref ? b->guiDepth() : 0;
    for (std::size_t i = first; i < frame_.size(); ++i) frame_[i].depth = depth;
  }
  // Back to front: higher depth first; equal depths keep creation and call order.
  std::stable_sort(frame_.begin(), frame_.end(), [](const GuiCommand& a, const GuiCommand& b) { return a.depth > b.depth; });

  if (hasClick_) ResolveClick();
  if (backend_ && backend_->EnsureReady()) {
    for (auto& [index, result] : backend_->Draw(frame_)) nextResults_[KeyOf(frame_[index])] = std::move(result);
  }
  lastFrame_ = frame_;
}

}  // namespace engine
