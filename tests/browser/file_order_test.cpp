#include <gtest/gtest.h>

#include <string>

#include "browser/file_list.h"

namespace {

FileEntry entry(const char* name) {
  FileEntry row;
  row.name.assign(name);
  return row;
}

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

TEST(CompareFileEntries, ByExtensionThenByWholeName) {
  struct Case {
    const char* left;
    const char* right;
    int order;  // the sign of the result
  };
  const Case cases[] = {
      {"UTIL.ASM", "A.C", -1},  // extensions in byte order: ASM, C, CPP, LIB
      {"A.C", "MAIN.C", -1},
      {"MAIN.C", "GAME.CPP", -1},
      {"GAME.CPP", "PAD.LIB", -1},
      {"ZZZ.C", "AAA.CPP", -1},    // the extension decides before the name
      {"A-B.C", "A.C", -1},        // names compared whole: '-' before '.'
      {"MAKEFILE", "A.C", -1},     // no '.': an empty extension, before every other
      {"MAKEFILE", "README", -1},  // then by whole name
      {"A.", "B", -1},             // an empty extension after a '.' sorts the same way
      {"A.B.C", "B.C", -1},        // only the last '.' starts the extension
      {"X.\xE0", "X.Z", 1},        // bytes compared unsigned
      {"MAIN.C", "MAIN.C", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(compareFileEntries(entry(c.left), entry(c.right))), c.order)
        << c.left << " : " << c.right;
    EXPECT_EQ(sign(compareFileEntries(entry(c.right), entry(c.left))), -c.order)
        << c.right << " : " << c.left;
  }
}
