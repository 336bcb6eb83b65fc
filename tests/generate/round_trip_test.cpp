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
    settings.debug = 1 - c.debug;
    settings.c_option_d.assign("");
    settings.asm_option_r.assign("");
    setProgramList({"JUNK.C"});
    readMakefile("makefile");
    EXPECT_EQ(std::string(settings.projectname.c_str()), "demo");
    EXPECT_EQ(settings.debug, c.debug);
    EXPECT_EQ(programListNames(), c.readBack);

    ASSERT_EQ(saveHereStatus(), 0);
    EXPECT_EQ(read("makefile"), first);

    readMakefile("makefile");
    EXPECT_EQ(programListNames(), c.readBack) << "a second restart changes nothing either";
  }
}
