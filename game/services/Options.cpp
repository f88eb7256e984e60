#include "game/services/Options.h"

namespace qor {

Options& Options::instance() {
  static Options options;
  return options;
}

// The option set, its persistence and the binding update arrive with the settings; until then the
// defaults (no inversion) hold and there is nothing to apply.
void Options::SyncInvertY() {}

}  // namespace qor
