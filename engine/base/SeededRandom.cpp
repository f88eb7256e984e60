/*
 * Produces a repeatable number sequence by subtracting entries of a table filled from the seed.
 * The constructor fills and mixes slots 1..55, and InternalSample then walks two cursors round
 * them, overwriting one slot per draw. The other draws all go through it, so the number and order
 * of calls decide what later calls return.
 */
#include "engine/base/SeededRandom.h"

#include <cstdint>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr std::int32_t kMBig = 2147483647;
constexpr std::int32_t kMSeed = 161803398;

// The classic generator works in unchecked 32-bit arithmetic: large seeds make intermediate
// differences wrap. Reproduce that wrap exactly instead of relying on signed overflow.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
  // abs(INT32_MIN) does not fit in 32 bits, hence the special case. Seeds 5 and -5 give the same
  // sequence.
  const std::int32_t subtraction = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
  std::int32_t mj = Sub(kMSeed, subtraction);
  seedArray_[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1..54 visits slots 21, 42, 8, 29 and so on, filling 1..54
    // once each. Slot 0 stays unused.
    const int ii = (21 * i) % 55;
    seedArray_[static_cast<size_t>(ii)] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = static_cast<std::int32_t>(static_cast<std::uint32_t>(mk) + static_cast<std::uint32_t>(kMBig));
    mj = seedArray_[static_cast<size_t>(ii)];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      std::int32_t& v = seedArray_[static_cast<size_t>(i)];
      // Updates in place, so the order matters: i = 1 reads slot 32, while i = 25 reads slot 1,
      // already changed in this pass.
      v = Sub(v, seedArray_[static_cast<size_t>(1 + (i + 30) % 55)]);
      if (v < 0) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(kMBig));
    }
  }
  inext_ = 0;
  // The first draw steps both cursors before reading, so it subtracts slot 22 from slot 1.
  inextp_ = 21;
}

std::int32_t SeededRandom::InternalSample() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  std::int32_t r = Sub(seedArray_[static_cast<size_t>(inext_)], seedArray_[static_cast<size_t>(inextp_)]);
  // Keeps the top value out of the results, so that Sample stays below 1.
  if (r == kMBig) --r;
  if (r < 0) r = static_cast<std::int32_t>(static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(kMBig));
  seedArray_[static_cast<size_t>(inext_)] = r;
  return r;
}

double SeededRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

double SeededRandom::SampleForLargeRange() {
  // One draw only reaches 0..MBIG-1; a second draw picks the sign to cover twice the span.
  std::int32_t result = InternalSample();
  const bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  // Shifts -2147483646..2147483646 up to 0..4294967292; dividing by 4294967293 then keeps the
  // result below 1.
  d += (2147483647 - 1);
  d /= 2.0 * 2147483647u - 1;
  return d;
}

std::int32_t SeededRandom::Next() { return InternalSample(); }

std::int32_t SeededRandom::Next(std::int32_t maxExclusive) {
  if (maxExclusive < 0) {
    Log::Errorf("SeededRandom::Next: negative bound {}", maxExclusive);
    return 0;
  }
  // Truncates: a sample of 0.75 with bound 10 gives 7. A bound of 0 still uses up a draw, a
  // negative one does not.
  return static_cast<std::int32_t>(Sample() * maxExclusive);
}

std::int32_t SeededRandom::Next(std::int32_t min, std::int32_t maxExclusive) {
  if (min > maxExclusive) {
    Log::Errorf("SeededRandom::Next: min {} above max {}", min, maxExclusive);
    return min;
  }
  // Needs 64 bits: -2000000000 to 2000000000 spans 4000000000.
  const std::int64_t range = static_cast<std::int64_t>(maxExclusive) - min;
  if (range <= INT32_MAX) return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + min;
  // min is added before narrowing, because the scaled draw alone may not fit: 0.75 of that span is
  // 3000000000, and adding min gives 1000000000.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                                   min);
}

double SeededRandom::NextDouble() { return Sample(); }

}  // namespace engine
