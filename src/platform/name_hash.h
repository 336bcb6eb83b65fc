#pragma once
// A quick hash of a name (FNV-1a): two names with different hashes differ. Inline: the listings
// and the include scan hash every name they keep or look up.

#include <cstdint>
#include <string_view>

inline uint32_t nameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}
