/*
 * Finds names by linear probing: find and add share slotOf, which stops at the name's entry or the
 * first free slot, so some slot must stay free.
 */
#include "platform/name_numbers.h"

#include <algorithm>

#include "platform/name_hash.h"

uint32_t NameNumbers::hashOf(std::string_view name) { return nameHash(name); }

std::size_t NameNumbers::slotOf(std::string_view name, uint32_t hash) const {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Entry& entry = slots_[at];
    if (entry.number < 0 || (entry.hash == hash && entry.name == name)) return at;
  }
}

const NameNumbers::Entry* NameNumbers::find(std::string_view name, uint32_t hash) const {
  // With no slots, the mask in slotOf would wrap and index past the array.
  if (slots_.empty()) return nullptr;
  const Entry& entry = slots_[slotOf(name, hash)];
  return entry.number < 0 ? nullptr : &entry;
}

void NameNumbers::grow(std::size_t slots) {
  std::vector<Entry> old(slots);
  old.swap(slots_);
  for (const Entry& entry : old) {
    // A slot depends on the table's size, so entries are placed anew, by their stored hash.
    if (entry.number >= 0) slots_[slotOf(entry.name, entry.hash)] = entry;
  }
}

void NameNumbers::add(std::string_view name, uint32_t hash, int32_t number) {
  // The 33rd name in 64 slots gives 66 > 64 and doubles them to 128.
  if (2 * (used_ + 1) > slots_.size()) grow(std::max<std::size_t>(64, 2 * slots_.size()));
  slots_[slotOf(name, hash)] = Entry{name, hash, number};
  ++used_;
}

void NameNumbers::reserve(std::size_t names) {
  std::size_t slots = std::max<std::size_t>(64, slots_.size());
  while (slots < 2 * names) slots *= 2;
  if (slots > slots_.size()) grow(slots);
}
