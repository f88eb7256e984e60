#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// A value or the message of why there is none. Readers and writers return it instead of throwing.
template <typename T>
class Result {
 public:
  /// A successful result holding `value`.
  static Result Ok(T value) {
    Result r;
    r.value_ = std::move(value);
    return r;
  }
  /// A failed result with a message naming what went wrong (and where).
  static Result Fail(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  /// True when a value is present.
  [[nodiscard]] bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  /// The value; only call when ok().
  [[nodiscard]] T& value() { return *value_; }
  [[nodiscard]] const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  /// The value, or `fallback` when the result failed.
  [[nodiscard]] T ValueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  /// Why it failed ("" when ok()).
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
