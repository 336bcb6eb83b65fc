/*
 * Checks a table that maps names to numbers by a hash the caller passes in. The tests add names
 * with chosen or computed hashes, then look each up with the same hash, since the hash is part of
 * what must match. Shared hashes, growth and room made in advance must neither lose a name nor mix
 * two up.
 */
#include "platform/name_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NameNumbers, FindsEachNameAddedAndNoOther) {
  struct Case {
    const char* name;
    uint32_t hash;  // given as the caller would: equal hashes must still tell the names apart
  };
  const Case cases[] = {
      {"A.H", 7},    {"B.H", 7},           {"A.H\\", 7}, {"", 7},      // the same hash
      {"A.HX", 8},   {"a.h", 6},           {"C.H", 63},  {"D.H", 64},  // neighbouring slots
      {"E.H", 4095}, {"F.H", 0xffffffffu},
  };
  NameNumbers table;
  EXPECT_EQ(table.find("A.H", 7), nullptr);
  int32_t number = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(table.find(c.name, c.hash), nullptr) << c.name;
    table.add(c.name, c.hash, number++);
  }
  // Looked up again only after all are added, so that a later name with the same hash cannot have
  // hidden or replaced an earlier one unnoticed.
  number = 0;
  for (const Case& c : cases) {
    const NameNumbers::Entry* entry = table.find(c.name, c.hash);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->number, number++) << c.name;
    EXPECT_EQ(entry->name, c.name);
  }
  EXPECT_EQ(table.find("A.H", 8), nullptr);  // another hash: another name
  EXPECT_EQ(table.find("G.H", 7), nullptr);
}

TEST(NameNumbers, KeepsEveryNameAsItGrows) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("H" + std::to_string(i) + ".H");
  NameNumbers table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each odd-numbered name shares its hash with the name before it.
    uint32_t hash = NameNumbers::hashOf(names[i & ~std::size_t{1}]);
    table.add(names[i], hash, static_cast<int32_t>(i));
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The lookup must pair names as the adding did: for i = 7, 7 & ~1 is 6, so H7.H goes by the
    // hash of H6.H.
    const NameNumbers::Entry* entry =
        table.find(names[i], NameNumbers::hashOf(names[i & ~std::size_t{1}]));
    ASSERT_NE(entry, nullptr) << names[i];
    EXPECT_EQ(entry->number, static_cast<int32_t>(i));
  }
  EXPECT_EQ(table.find("H5000.H", NameNumbers::hashOf("H5000.H")), nullptr);
}

TEST(NameNumbers, KeepsItsNamesWhenRoomIsMadeAndFindsThoseAddedAfter) {
  struct Case {
    std::size_t before;    // names added before room is made
    std::size_t reserved;  // room made for this many in all
    std::size_t after;     // names added after
  };
  // {10, 3, 10} and {100, 64, 1} ask for less room than the names already held need, which must
  // lose none of them.
  const Case cases[] = {{0, 0, 100}, {0, 5000, 5000}, {10, 3, 10}, {40, 4000, 100}, {100, 64, 1}};
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.before + c.after; ++i) names.push_back("H" + std::to_string(i));
    NameNumbers table;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Reached in each case because after is at least 1; with before at 0, room is made in the
      // empty table.
      if (i == c.before) table.reserve(c.reserved);
      table.add(names[i], NameNumbers::hashOf(names[i]), static_cast<int32_t>(i));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      const NameNumbers::Entry* entry = table.find(names[i], NameNumbers::hashOf(names[i]));
      ASSERT_NE(entry, nullptr) << names[i] << " of case " << c.before << "/" << c.reserved;
      EXPECT_EQ(entry->number, static_cast<int32_t>(i));
    }
    EXPECT_EQ(table.find("X", NameNumbers::hashOf("X")), nullptr);
  }
}
