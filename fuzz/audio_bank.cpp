// The audio bank document.
#include "engine/audio/AudioBank.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qor_fuzz::Quiet();
  auto bank = engine::audio::Bank::Parse(qor_fuzz::Text(data, size), "fuzz/bank.json");
  // Even malformed text must yield a bank, so null aborts the run instead of passing as a refusal.
  if (!bank) qor_fuzz::Fail("Bank::Parse gave no bank");
  return 0;
}
