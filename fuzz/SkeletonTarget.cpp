// Fuzz target: a skeleton file (content/skeletons/NAME.json).
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/animation/SkeletonData.h"
#include "platform/content/ContentError.h"

// Hands the bytes to the skeleton parser and takes a ContentFailure as an ordinary refusal; any
// other exception escapes to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    platform::animation::SkeletonData::parse(fuzz::text(data, size), "fuzz.json");
  } catch (const platform::ContentFailure& failure) {
    (void)failure.what();
  }
  return 0;
}
