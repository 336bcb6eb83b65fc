#pragma once
// Names and the numbers given them, found by their hash: the include scan's tables and the
// reading of a makefile's rules look up tens of thousands of names a save.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// In one array (open addressing): no allocation per name. A name is not copied: it must stay
// where it is as long as the table. The caller hashes a name once (hashOf) for both the look and
// the addition.
class NameNumbers {
 public:
  struct Entry {
    std::string_view name;
    uint32_t hash = 0;
    int32_t number = -1;  // -1: a free slot
  };
  static uint32_t hashOf(std::string_view name);
  // The entry of name, or nullptr when it has none.
  const Entry* find(std::string_view name, uint32_t hash) const;
  // Gives name, which has no number yet, this one (0 or more).
  void add(std::string_view name, uint32_t hash, int32_t number);
  // Room for that many names in all, so that adding them does not move the table.
  void reserve(std::size_t names);

 private:
  std::vector<Entry> slots_;  // a power of two of them, at most half in use
  std::size_t used_ = 0;
  std::size_t slotOf(std::string_view name, uint32_t hash) const;  // its own, or the free one
  void grow(std::size_t slots);                                    // to that many
};
