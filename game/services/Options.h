#pragma once

namespace qor {

/// The persisted user settings. So far: the invert-Y setting applied to the input bindings.
class Options {
 public:
  static Options& instance();
  bool invertY = false;
  /// Applies `invertY` to the vertical axis elements of the input maps.
  void SyncInvertY();
};

}  // namespace qor
