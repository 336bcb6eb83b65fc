/*
 * Saves a project and compares the whole linker file that results. The expected text is joined
 * from a fixed head, the project's objects and libraries, the system libraries and a closing line,
 * so a change in order or spacing shows up. The program list has to be set before the save.
 */
#include "generate/linker_file.h"

#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "support/save_fixture.h"
#include "support/save_here.h"

namespace {

const char* const kHead =
    "\torg $80010000\r\n\r\ntext group\r\nbss  group bss\r\n\r\n"
    "\tsection .rdata,text\r\n\tsection .text,text\r\n\tsection .data,text\r\n"
    "\tsection .sdata,text\r\n\tsection .sbss,bss\r\n\tsection .bss,bss\r\n\r\n";

std::string systemLibraries() {
  const char* const names[] = {"LIBAPI",  "LIBC",    "LIBC2",    "LIBCARD", "LIBCD",  "LIBCOMB",
                               "LIBDS",   "LIBETC",  "LIBGPU",   "LIBGS",   "LIBGTE", "LIBGUN",
                               "LIBMATH", "LIBMCRD", "LIBPRESS", "LIBSIO",  "LIBSN",  "LIBSND",
                               "LIBSPU",  "LIBTAP",  "LIBPAD"};
  std::string lines;
  for (const char* name : names)
    lines += std::string("\tinclib  c:\\psx\\lib\\") + name + ".LIB\r\n";
  return lines;
}

const char* const kTail = "\r\n\tregs    pc=__SN_ENTRY_POINT\r\n";

class LinkerFileTest : public SaveTest {
 protected:
  std::string save() {
    // The linker file is named after the project, so this name decides which file is read back.
    settings.projectname.assign("game");
    EXPECT_EQ(saveHereStatus(), 0);
    return read("game.lnk");
  }
};

}  // namespace

TEST_F(LinkerFileTest, EmptyListGivesTheFixedLinesOnly) {
  // The blank line that parts objects from libraries is written even when there are none of
  // either.
  EXPECT_EQ(save(), kHead + std::string("\r\n") + systemLibraries() + kTail);
}

TEST_F(LinkerFileTest, IncludesObjectsInListOrderThenLibraries) {
  // The kinds are mixed here: sources and objects keep their order as lower-case .obj names,
  // libraries move behind them and NOTES.TXT is dropped.
  setProgramList({"LIBGPU.LIB", "EXTRA.OBJ", "C:\\SRC\\GFX.CPP", "NOTES.TXT", "MAIN.C", "SOUND.ASM",
                  "PAD.LIB"});
  EXPECT_EQ(save(), kHead +
                        std::string("\tinclude extra.obj\r\n"
                                    "\tinclude c:\\src\\gfx.obj\r\n"
                                    "\tinclude main.obj\r\n"
                                    "\tinclude sound.obj\r\n"
                                    "\r\n"
                                    "\tinclib libgpu.lib\r\n"
                                    "\tinclib pad.lib\r\n") +
                        systemLibraries() + kTail);
}
