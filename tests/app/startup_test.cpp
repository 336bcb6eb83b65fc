/*
 * Starts the application in a temporary directory tree seen as drive C: and checks what start()
 * leaves in the shared settings, start place, file list and screen state. Files and the program
 * path have to be in place before start() is called, since it reads both. The last test starts
 * once per case, so it also shows that a project loaded by one start leaves nothing behind for the
 * next.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "browser/file_list.h"
#include "config/settings.h"
#include "platform/pc.h"
#include "project/program_list_operations.h"
#include "screen/windows.h"

namespace {

// Reads back as three programs: main.obj has a rule naming main.c, so entry 0 is MAIN.C, and the
// library comes last as GTE.LIB.
const char kSavedProject[] =
    "#saved\r\n\r\nPROJ   = demo\r\nDEBUG  = yes\r\n\r\nOBJS    = main.obj pad.obj \r\n"
    "LIBS    = gte.lib \r\n\r\nall : $(PROJ).cpe $(PROJ).exe\r\n\r\n"
    "main.obj      : main.c main.h \r\n\r\n";

using StartupTest = AppTest;

TEST_F(StartupTest, RecordsWhereTheProgramLiesAndWhereItStarted) {
  dir_.write("PROJ/MAIN.C", "");
  dir_.write("PROJ/UTIL.ASM", "");
  dir_.makeDirectory("PROJ/SRC");
  ASSERT_TRUE(start("PROJ"));
  EXPECT_EQ(settingsState.executablePath, "C:\\BIN\\TRELVAN");
  EXPECT_EQ(startPlace.startDirectory, "C:\\PROJ");
  EXPECT_EQ(startPlace.startDrive, 3);
  EXPECT_EQ(fileListState.fileSpec, "*.c;*.cpp;*.asm;*.lib");
  // Only counted: the rows come with the main loop.
  EXPECT_EQ(fileListState.currentDirectoryInfo.currentDirectory, "C:\\PROJ");
  EXPECT_EQ(fileListState.currentDirectoryInfo.fileCount, 2);
  // The 2 stands for ".." and SRC; the drive rows come on top of them.
  EXPECT_EQ(fileListState.currentDirectoryInfo.dirAndDriveCount,
            2 + fileListState.currentDirectoryInfo.driveCount);
  EXPECT_EQ(fileListState.fileList.rows, nullptr);
  // The working screen.
  EXPECT_EQ(windowState.screenColumns, 90);
  // The BIOS keeps the number of the last row here, so 49 means 50 rows, and 24 after shutdown
  // means 25.
  EXPECT_EQ(pc::peekByte(pc::kBiosDataSegment, 0x84), 49);

  shutdown();
  EXPECT_EQ(pc::peekWord(pc::kBiosDataSegment, 0x4A), 80);
  EXPECT_EQ(pc::peekByte(pc::kBiosDataSegment, 0x84), 24);
}

TEST_F(StartupTest, InARootDirectoryTheStartDirectoryIsTheRoot) {
  ASSERT_TRUE(start());
  EXPECT_EQ(startPlace.startDirectory, "C:\\");
}

TEST_F(StartupTest, ARelativeProgramPathIsMadeAbsolute) {
  dir_.makeDirectory("PROJ");
  // Completed from the directory current at the start, hence C:\PROJ and not C:\BIN.
  programPath_ = "TRELVAN";
  ASSERT_TRUE(start("PROJ"));
  EXPECT_EQ(settingsState.executablePath, "C:\\PROJ\\TRELVAN");
}

TEST_F(StartupTest, SettingsComeFromTheFileBesideTheProgramOnly) {
  dir_.write("BIN/trpsx.ini", "c_compiler = gcc-psx\r\nalt-2 = *.h;*.c\r\n");
  dir_.write("PROJ/trpsx.ini", "c_compiler = wrong\r\n");
  ASSERT_TRUE(start("PROJ"));
  EXPECT_EQ(settings.c_compiler, "gcc-psx");
  // The keys count from 1, so alt-2 lands at index 1.
  EXPECT_EQ(settings.alt[1], "*.h;*.c");
  EXPECT_EQ(settings.makefilename, "");  // a file that was read gets no defaults
}

struct ReadBackCase {
  const char* what;
  bool makefileInDirectory;
  std::vector<std::string> arguments;
  // The name is kept even when no such file exists; only the project then stays empty.
  const char* makefilename;
  const char* projectname;
  int16_t programcount;
};

TEST_F(StartupTest, ReadsBackTheNamedMakefileOrElseMakefile) {
  const ReadBackCase cases[] = {
      {"no argument, a makefile", true, {}, "makefile", "demo", 3},
      {"no argument, no makefile", false, {}, "makefile", "", 0},
      {"an argument naming a missing file", true, {"GAME.MAK"}, "GAME.MAK", "", 0},
      {"an argument naming a saved project",
       false,
       {"C:\\SAVED\\DEMO.MAK"},
       "C:\\SAVED\\DEMO.MAK",
       "demo",
       3},
  };
  dir_.write("SAVED/DEMO.MAK", kSavedProject);
  int number = 0;
  for (const ReadBackCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, P0 to P3, keeps one case's makefile out of the next.
    std::string directory = "P" + std::to_string(number++);
    dir_.makeDirectory(directory);
    if (c.makefileInDirectory) dir_.write(directory + "/makefile", kSavedProject);
    ASSERT_TRUE(start(directory, c.arguments));
    EXPECT_STREQ(settings.makefilename.c_str(), c.makefilename);
    EXPECT_STREQ(settings.projectname.c_str(), c.projectname);
    EXPECT_EQ(settings.programcount, c.programcount);
    if (c.programcount == 3) {
      EXPECT_EQ(entry(0), "MAIN.C");
      EXPECT_EQ(entry(2), "GTE.LIB");
      EXPECT_EQ(settings.debug, 1);
    }
  }
}

}  // namespace
