// The libFuzzer entry of one target, chosen by name when the program is built.

#include <cstdio>
#include <cstdlib>

#include "fuzz_check.h"
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const FuzzTarget target = fuzzTargetNamed(TRELVAN_FUZZ_TARGET);
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s\n", TRELVAN_FUZZ_TARGET);
    std::abort();
  }
  try {
    target(data, size);
  } catch (const FuzzCheckFailure& failure) {
    // An abort is what libFuzzer reports as a crash, keeping the input.
    std::fprintf(stderr, "%s: %s\n", TRELVAN_FUZZ_TARGET, failure.what());
    std::abort();
  }
  return 0;
}
