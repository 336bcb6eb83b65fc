/*
 * Pins down the rules for DOS file names with tables of cases, naming the failing input in each
 * table's message. One group feeds host text to the functions that judge, upper-case and shorten
 * names. The other turns a wildcard text into a NamePattern with parsePattern and hands that to
 * matchesPattern, so refused patterns are tested apart from matching.
 */
#include "dos_names.h"

#include <gtest/gtest.h>

#include "platform/dos.h"

namespace {

// A name is one to eight characters, then optionally a dot and one to three more. ABCDEFGH.XYZ is
// the longest that passes. The punctuation case ending in .X has fifteen characters before its
// dot, so its length alone rules it out.
TEST(DosNames, TellsDosNamesFromOthers) {
  const std::pair<const char*, bool> cases[] = {
      {"MAIN.C", true},
      {"main.c", true},
      {"MAKEFILE", true},
      {"ABCDEFGH.XYZ", true},
      {"A", true},
      {"A-B.C", true},
      {"$(~!#%&'@^_`{}).X", false},
      {"$~!#%&'@.^_`", true},
      {"ABCDEFGHI", false},
      {"ABCDEFGHI.C", false},
      {"A.B.", false},
      {"A.XYZW", false},
      {"A.B.C", false},
      {".PROFILE", false},
      {"FOO.", false},
      {".", false},
      {"..", false},
      {"", false},
      {"MY FILE", false},
      {"A+B", false},
      {"A,B", false},
      {"A;B", false},
      {"A=B", false},
      {"A[1]", false},
      {"A*", false},
      {"A?", false},
      {"A\\B", false},
      {"A/B", false},
      {"A:B", false},
      {"A\"B", false},
      {"A<B", false},
      {"A|B", false},
      {"\xC3\xA9t\xC3\xA9", false},
      {"TAB\tX", false},
      {"A>B", false},
      {"A]B", false},
      {"DEL\x7F", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::isDosName(c.first), c.second) << c.first;
}

TEST(DosNames, UpperCaseTouchesOnlyAToZ) {
  EXPECT_EQ(dos::upperDos("main.c~{}\xE9z"), "MAIN.C~{}\xE9Z");
}

// Characters DOS refuses are dropped before the cut: "my program" loses its space, leaving nine
// letters, and is cut to MYPROGRA. The last dot starts the extension and earlier ones vanish, so
// a.b.c gives AB.C. When nothing is left, as with "++", the name is PROGRAM.
TEST(DosNames, ShortensHostNamesToDosNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"platform_tests", "PLATFORM"}, {"trelvan", "TRELVAN"}, {"my program.exe", "MYPROGRA.EXE"},
      {"tool.backup", "TOOL.BAC"},    {"a.b.c", "AB.C"},      {"++", "PROGRAM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::shortDosName(c.first), c.second) << c.first;
    EXPECT_TRUE(dos::isDosName(dos::shortDosName(c.first))) << c.first;
  }
}

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(DosNames, MatchesWildcardsFieldByField) {
  const MatchCase cases[] = {
      {"*.*", "MAIN.C", true},
      {"*.*", "MAKEFILE", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.c", "MAIN.C", true},
      {"*.c", "main.c", true},
      {"*.C", "MAIN.CPP", false},
      {"*.c", "MAKEFILE", false},
      {"*.c", ".", false},
      {"*", "MAKEFILE", true},
      {"*", "MAIN.C", false},
      {"*.", "MAKEFILE", true},
      {"*.", "MAIN.C", false},
      {"A?", "A", true},
      {"A?", "AB", true},
      {"A?", "ABC", false},
      {"?.C", "A.C", true},
      {"??????.C", "MAIN.C", true},
      {"M?IN.C", "MAIN.C", true},
      {"M?IN.C", "MIN.C", false},
      {"*.C??", "MAIN.CPP", true},
      {"*.C??", "MAIN.C", true},
      {"*.C??", "MAIN.ASM", false},
      {"MA*.C", "MAIN.C", true},
      {"MA*.C", "MODE.C", false},
      {"*IN.C", "OTHER.C", true},  // after '*' nothing counts
      {"MAIN.C", "MAIN.C", true},
      {"main.c", "MAIN.C", true},
      {"MAIN.C", "MAIN.CPP", false},
      {"MAIN", "MAIN.C", false},
      {".", ".", true},
      {".", "..", false},
      {"..", "..", true},
      {"?", ".", true},
      {"??", "..", true},
  };
  for (const MatchCase& c : cases) {
    dos::NamePattern pattern;
    ASSERT_EQ(dos::parsePattern(c.pattern, pattern), dos::kOk) << c.pattern;
    EXPECT_EQ(dos::matchesPattern(pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

// An empty text, a bad character and a directory part all give the same code as a name that is too
// long.
TEST(DosNames, RefusesWhatIsNoPattern) {
  for (const char* text : {"", ".C", "ABCDEFGHI.C", "A.CPPX", "A.B.C", "A B.C", " *.c", "A+.C",
                           "SUB\\*.C", "*.c;*.h", "..."}) {
    dos::NamePattern pattern;
    EXPECT_EQ(dos::parsePattern(text, pattern), dos::kNameTooLong) << text;
  }
}

}  // namespace
