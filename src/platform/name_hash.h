#pragma once
// A quick hash of a name (FNV-1a): two names with different hashes differ. Inline: the listings
// and the include scan hash every name they keep or look up.

#include <cstdint>
#include <string_view>

constexpr uint32_t kNameHashStart = 2166136261u;
// The hash of a name so far, with one more character: for a name hashed as it is read.
inline uint32_t nameHashStep(uint32_t hash, char c) {
  return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
}

inline uint32_t nameHash(std::string_view name) {
  uint32_t hash = kNameHashStart;
  for (char c : name) hash = nameHashStep(hash, c);
  return hash;
}
