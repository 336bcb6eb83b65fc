
/*
 * Checks three helpers that take path texts apart. fileKindOf and replaceExtension both go by the
 * last dot in the whole text, even one in a directory name, while fileNamePart goes by the last
 * backslash.
 */
#include "config/file_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "config/entry_names.h"
#include "platform/fixed_text.h"

TEST(FileKindOf, ClassifiesByTheTextAfterTheLastDot) {
  struct Case {
    const char* name;
    FileKind kind;
  };
  // The extension is compared without regard to case and must match as a whole, so neither "CP"
  // nor "CPPX" passes for "CPP".
  const Case cases[] = {
      {"MAIN.C", KindC},
      {"main.c", KindC},
      {"GAME.CPP", KindCpp},
      {"game.Cpp", KindCpp},
      {"UTIL.ASM", KindAsm},
      {"START.OBJ", KindObj},
      {"PAD.LIB", KindLib},
      {"GAME.H", KindUnknown},
      {"MAKEFILE", KindUnknown},
      {"NAME.", KindUnknown},    // empty extension
      {"A.C.BAK", KindUnknown},  // only the last dot counts
      {"ARCHIVE.LIB.C", KindC},
      {"C:\\SRC.C\\MAKEFILE", KindUnknown},  // the dot of a directory: extension "C\MAKEFILE"
      {"C:\\SRC.D\\MAIN.C", KindC},
      {"X.CP", KindUnknown},
      {"X.CPPX", KindUnknown},
      {"X.\xE3", KindUnknown},  // bytes above 127 are not folded
      {"", KindUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(fileKindOf(c.name), c.kind) << c.name;
}

TEST(ReplaceExtension, ReplacesTheTextAfterTheLastDot) {
  struct Case {
    const char* source;
    const char* extension;
    const char* expected;
  };
  // The new extension is given without its dot and keeps its case. A source without a dot gets one
  // at its end, so even an empty source gives ".obj".
  const Case cases[] = {
      {"MAIN.C", "obj", "MAIN.obj"},
      {"MAKEFILE", "obj", "MAKEFILE.obj"},
      {"GAME", "bat", "GAME.bat"},
      {"C:\\SRC.D\\MAIN", "obj", "C:\\SRC.obj"},  // the last dot may lie in the directory part
      {"A.B.C", "LIB", "A.B.LIB"},
      {"NAME.", "C", "NAME.C"},
      {"", "obj", ".obj"},
  };
  for (const Case& c : cases) {
    FixedText<127> destination;
    EXPECT_TRUE(replaceExtension(destination, c.source, c.extension)) << c.source;
    EXPECT_EQ(std::string(destination.c_str()), c.expected) << c.source;
  }
}

TEST(ReplaceExtension, WorksInPlaceAndCutsAtTheField) {
  FixedText<127> name("GAME.CPP");
  // Source and destination are the same buffer here, so the destination must not be cleared before
  // the source has been read.
  EXPECT_TRUE(replaceExtension(name, name.c_str(), "obj"));
  EXPECT_EQ(std::string(name.c_str()), "GAME.obj");

  // A FixedText<8> holds seven characters. The result is cut there and false reports the cut;
  // "LONGNAME.C" has no room left even for the dot.
  FixedText<8> small;
  EXPECT_FALSE(replaceExtension(small, "LONGNAME.C", "obj"));
  EXPECT_EQ(std::string(small.c_str()), "LONGNAM");
  EXPECT_FALSE(replaceExtension(small, "ABCDE.C", "obj"));  // "ABCDE.obj" is one too long
  EXPECT_EQ(std::string(small.c_str()), "ABCDE.o");
}

TEST(FileNamePart, IsTheTextAfterTheLastBackslash) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // Only a backslash separates: "C:MAIN.C" keeps its drive, and a path that ends in a backslash
  // has an empty name.
  const Case cases[] = {
      {"MAIN.C", "MAIN.C"}, {"C:\\SRC\\MAIN.C", "MAIN.C"}, {"C:\\MAIN.C", "MAIN.C"},
      {"C:\\SRC\\", ""},    {"C:MAIN.C", "C:MAIN.C"},      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(fileNamePart(c.path)), c.expected) << c.path;
}
