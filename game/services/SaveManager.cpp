/*
 * Moves settings text between an in-memory cache and the engine's preferences, one request per
 * key. Requests complete inside the call that starts them, so handlers have to be subscribed
 * before the call. Loading fills the cache, reads are then answered from the cache alone, and
 * writes go to both.
 */
#include "game/services/SaveManager.h"

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace qor {

void StorageRequest::Load(const std::string& key, const std::string& defaultValue) {
  engine::Log::Info("REQUEST LOAD " + key);
  _key = key;
  _value = defaultValue;
}

void StorageRequest::Save(const std::string& key, const std::string& value) {
  _key = key;
  _value = value;
}

std::unique_ptr<StorageRequest> StorageRequest::GetOne() { return std::make_unique<StorageRequest_Android>(); }

void StorageRequest::FireOnLoaded() {
  engine::Log::Info(_key + " LOADED");
  OnLoaded.Raise(*this);
}

void StorageRequest::FireOnSaved() { OnSaved.Raise(*this); }

// The base call clears the value first; the stored text or the default then replaces it before the
// loaded event goes out.
void StorageRequest_Android::Load(const std::string& key, const std::string& defaultValue) {
  StorageRequest::Load(key, "");
  engine::Log::Info(" REQUEST LOAD " + key + " ");
  if (engine::PlayerPrefs::HasKey(key)) {
    _value = engine::PlayerPrefs::GetString(key);
  } else {
    engine::Log::Info("NOT FOUND IN Android");  // a first run: the default stands
    _value = defaultValue;
  }
  FireOnLoaded();
}

void StorageRequest_Android::Save(const std::string& key, const std::string& value) {
  StorageRequest::Save(key, value);
  engine::PlayerPrefs::SetString(key, value);
  FireOnSaved();
}

void SaveStorage::Initialize() { FireOnInitialized(); }
void SaveStorage::FireOnInitialized() { OnInitialized.Raise(*this); }

void SaveStorage::LoadAll(const std::vector<std::string>& keys) {
  nRequestsToLoad = static_cast<int>(keys.size());
  engine::Log::Info("---- LOAD ALL ----");
  for (const std::string& key : keys) {
    auto request = StorageRequest::GetOne();
    // The request dies at the end of this pass, which is fine because Load raises the event before
    // it returns.
    request->OnLoaded.Subscribe([this](StorageRequest& r) {
      // Empty text is not cached, so GetString later falls back to its caller's default, but the
      // key still counts as loaded.
      if (r.value().empty()) {
        engine::Log::Info("NOTHING TO SAVE TO " + r.key());
      } else {
        engine::Log::Info("SetString" + r.key());
        _cache[r.key()] = r.value();
      }
      // With four keys, the first three completions only count up and the fourth raises the event.
      if (++nRequestsLoaded == nRequestsToLoad) OnLoaded.Raise(*this);
    });
    request->Load(key, "");
  }
}

void SaveStorage::SaveAll() {
  for (const auto& [key, value] : _cache) StorageRequest::GetOne()->Save(key, value);
  engine::PlayerPrefs::Save();
}

void SaveStorage::SetString(const std::string& key, const std::string& value) {
  _cache[key] = value;
  // Only stages the value in the preferences; SaveAll has to follow to have the store written.
  StorageRequest::GetOne()->Save(key, value);
}

std::string SaveStorage::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _cache.find(key);
  return it == _cache.end() ? defaultValue : it->second;
}

SaveManager& SaveManager::Initialize() {
  // Subscribed first, since the storage raises its event within Initialize.
  _storage->OnInitialized.Subscribe([this](SaveStorage&) { OnInitialized.Raise(); });
  _storage->Initialize();
  return *this;
}

SaveManager& SaveManager::LoadAll(const std::vector<std::string>& keys) {
  _storage->OnLoaded.Subscribe([this](SaveStorage&) {
    OnReady.Raise();
    isReady = true;
  });
  _storage->LoadAll(keys);
  return *this;
}

}  // namespace qor
