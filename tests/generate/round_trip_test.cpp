/*
 * Saves a makefile from the global settings and program list, reads it back, and checks that what
 * was read matches and that saving again gives the same bytes. Both tests go through the same
 * globals: they fill them, save, overwrite them with other values, call readMakefile and compare.
 * The overwriting must come between the save and the read, or values left over from the setup
 * would satisfy the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/makefile_reader.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "support/save_fixture.h"
#include "support/save_here.h"

namespace {

using RoundTripTest = SaveTest;

std::vector<std::string> programListNames() {
  std::vector<std::string> names;
  for (int16_t i = 0; i < settings.programcount; ++i)
    names.push_back(programList.entries[i].c_str());
  return names;
}

}  // namespace

TEST_F(RoundTripTest, MakefileReadBackIsWrittenAgainByteForByte) {
  struct Case {
    const char* what;
    std::vector<std::string> list;
    // In the second case README.TXT is dropped and PAD.LIB moves from first to last, while the
    // source and object names keep their order.
    std::vector<std::string> readBack;  // capitals, sources and objects first, unknown gone
    int16_t debug;
  };
  const Case cases[] = {
      {"the demo project",
       {"MAIN.C", "GFX.CPP", "SOUND.ASM", "EXTRA.OBJ", "MYLIB.LIB"},
       {"MAIN.C", "GFX.CPP", "SOUND.ASM", "EXTRA.OBJ", "MYLIB.LIB"},
       0},
      {"full paths, mixed case and order",
       {"PAD.LIB", "c:\\src\\util.c", "README.TXT", "START.OBJ", "GFX.CPP"},
       {"C:\\SRC\\UTIL.C", "START.OBJ", "GFX.CPP", "PAD.LIB"},
       1},
      {"an empty list", {}, {}, 1},
      {"two sources of one base name",
       {"MAIN.C", "UTIL.C", "MAIN.ASM"},
       {"MAIN.C", "UTIL.C", "MAIN.ASM"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copyDemoProject();
    write("UTIL.C", "int util;\n");
    write("MAIN.ASM", "\tinclude sound.inc\n");
    settings.projectname.assign("demo");
    settings.debug = c.debug;
    settings.c_option_d.assign("-O0 -g -DDEBUG");
    settings.asm_option_r.assign("/zd");
    setProgramList(c.list);
    ASSERT_EQ(saveHereStatus(), 0);
    std::string first = read("makefile");

    settings.projectname.assign("other");
    // Debug is 0 or 1 in each case, so this always gives the opposite value and the check below
    // passes only if the makefile restored it.
    settings.debug = 1 - c.debug;
    settings.c_option_d.assign("");
    settings.asm_option_r.assign("");
    setProgramList({"JUNK.C"});
    readMakefile("makefile");
    EXPECT_EQ(std::string(settings.projectname.c_str()), "demo");
    EXPECT_EQ(settings.debug, c.debug);
    EXPECT_EQ(programListNames(), c.readBack);

    // Saves from what was read alone. The two options cleared above have no check of their own, so
    // a lost one can show only as a difference in these bytes.
    ASSERT_EQ(saveHereStatus(), 0);
    EXPECT_EQ(read("makefile"), first);

    readMakefile("makefile");
    EXPECT_EQ(programListNames(), c.readBack) << "a second restart changes nothing either";
  }
}

// wmake reads `$8` as a macro: an option reaches the compiler only with its `$` doubled, and
// reads back as it was shown.
TEST_F(RoundTripTest, ADollarInAnOptionIsDoubledAndReadBackAsOne) {
  struct Case {
    std::string value;
    std::string written;
    // Differs from value where the input was already doubled: `-Xo$$80010000` comes back with one
    // `$`, yet saves to the same text again.
    std::string readBack;
  };
  std::string manyDollars;  // 126 characters, 168 when written: longer than a token
  std::string manyWritten;
  for (int i = 0; i < 42; ++i) {
    // The value ends in a blank, which must survive too, since the whole string is compared.
    manyDollars += "$8 ";
    manyWritten += "$$8 ";
  }
  const Case cases[] = {
      {"-O2 -Xo$80010000", "-O2 -Xo$$80010000", "-O2 -Xo$80010000"},
      {"$(SDK_OPT) -Xo$8 $", "$(SDK_OPT) -Xo$$8 $$", "$(SDK_OPT) -Xo$8 $"},
      {"-Xo$$80010000", "-Xo$$80010000", "-Xo$80010000"},  // doubled already
      // Runs that one `$` each would not give back: a pair and one alone, a pair before a macro.
      {"-Xo$$$8 $$$(SDK)", "-Xo$$$$8 $$$(SDK)", "-Xo$$$8 $$$(SDK)"},
      {"-O2", "-O2", "-O2"},
      {manyDollars, manyWritten, manyDollars},
  };
  copyDemoProject();
  settings.projectname.assign("demo");
  setProgramList({"MAIN.C"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    settings.c_option_r.assign(c.value.c_str());
    settings.cpp_option_d.assign(c.value.c_str());
    ASSERT_EQ(saveHereStatus(), 0);
    std::string first = read("makefile");
    // The line ends on both sides make this match the whole line, so `-O2` cannot pass on a longer
    // option that starts with it.
    EXPECT_NE(first.find("\r\nC_OPT   = " + c.written + "\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\r\nCPP_OPT = " + c.written + "\r\n"), std::string::npos) << first;

    settings.c_option_r.assign("");
    settings.cpp_option_d.assign("");
    readMakefile("makefile");
    EXPECT_EQ(std::string(settings.c_option_r.c_str()), c.readBack);
    EXPECT_EQ(std::string(settings.cpp_option_d.c_str()), c.readBack);
    ASSERT_EQ(saveHereStatus(), 0);
    EXPECT_EQ(read("makefile"), first);
  }
}
