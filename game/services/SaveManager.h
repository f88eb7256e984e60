#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace qor {

/// One read or write of one key against the platform's preferences.
class StorageRequest {
 public:
  virtual ~StorageRequest() = default;
  engine::Event<StorageRequest&> OnLoaded;
  engine::Event<StorageRequest&> OnSaved;
  [[nodiscard]] const std::string& key() const { return _key; }
  [[nodiscard]] const std::string& value() const { return _value; }
  virtual void Load(const std::string& key, const std::string& defaultValue);
  virtual void Save(const std::string& key, const std::string& value);
  /// A new request of this platform's kind.
  static std::unique_ptr<StorageRequest> GetOne();

 protected:
  void FireOnLoaded();
  void FireOnSaved();
  std::string _key;
  std::string _value;
};

/// The request kind used on every platform: the engine's key-value preferences, completing at once.
/// Saving only stages the value; SaveStorage writes the store to disk once per save.
class StorageRequest_Android : public StorageRequest {
 public:
  void Load(const std::string& key, const std::string& defaultValue) override;
  void Save(const std::string& key, const std::string& value) override;
};
class StorageRequest_iOS : public StorageRequest_Android {};

/// In-memory cache of key to document text over the preferences.
class SaveStorage {
 public:
  virtual ~SaveStorage() = default;
  engine::Event<SaveStorage&> OnInitialized;
  engine::Event<SaveStorage&> OnLoaded;
  int nRequestsToLoad = 0;
  int nRequestsLoaded = 0;

  virtual void Initialize();
  virtual void FireOnInitialized();
  virtual void Destroy() {}
  virtual void LoadAll(const std::vector<std::string>& keys);
  /// Writes every cached document and then the whole store once, atomically.
  virtual void SaveAll();
  void SetString(const std::string& key, const std::string& value);
  [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  [[nodiscard]] const std::map<std::string, std::string>& cache() const { return _cache; }

 private:
  std::map<std::string, std::string> _cache;
};
class Storage_Android : public SaveStorage {};
class Storage_iOS : public SaveStorage {};
class Storage_PS4 : public SaveStorage {
 public:
  static inline const std::string PP_TITLE = "Qor";
  static inline const std::string PP_SUBTITLE = "Qor";
  static inline const std::string PP_DETAILS = "Qor";
};

/// Fronts the storage for the user.
class SaveManager {
 public:
  SaveManager() : _storage(std::make_unique<SaveStorage>()) {}
  engine::Event<> OnInitialized;
  engine::Event<> OnReady;
  bool isReady = false;

  SaveManager& Initialize();
  SaveManager& LoadAll(const std::vector<std::string>& keys);
  [[nodiscard]] std::string GetString(const std::string& key) const { return _storage->GetString(key); }
  void SetString(const std::string& key, const std::string& value) { _storage->SetString(key, value); }
  void SaveAll() { _storage->SaveAll(); }
  void Destroy() { _storage->Destroy(); }
  [[nodiscard]] SaveStorage& storage() { return *_storage; }

 private:
  std::unique_ptr<SaveStorage> _storage;
};

}  // namespace qor
