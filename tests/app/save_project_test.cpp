/*
 * Plays scripted keys into the program and compares the screen, the tones, the DOS current
 * directories and the files on disk with what a project save should leave. A test fills dir_,
 * calls start(), then lines up keys with press(), alt() and type(); thenCheck() puts a check, or a
 * change to the disk, between two keys, and run() plays the script to its end. Settings, windows,
 * file lists and the timer are program-wide state that the checks read directly. Directory
 * listings are compared whole, so a stray temporary or a half-written set fails a test too.
 */
#include "app/save_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "config/settings.h"
#include "screen/windows.h"
#include "support/pc_probe.h"
#include "support/program_state.h"
#include "support/screen_text.h"

namespace {

// Divided by a tone's frequency it gives the divisor left in timer 2, the fraction dropped: 500
// gives 2380, 1200 gives 991 and 300 gives 3966.
constexpr uint32_t kTimerClock = 1190000;

using Names = std::vector<std::string>;

class SaveProjectTest : public AppTest {
 protected:
  // Tones are told apart by the bells the display rang and the pitch of the last one.
  void expectTones(int bells, uint16_t lastFrequency) {
    // The count runs on through a whole test, so a later call expects the earlier bells as well.
    EXPECT_EQ(display.bellCount(), bells);
    // The timer holds one divisor, so only the last tone's pitch can be checked; the tones before
    // it show in the bell count alone.
    EXPECT_EQ(pc::timer2Divisor(), kTimerClock / lastFrequency);
  }
};

TEST_F(SaveProjectTest, WithoutAProjectNameItBeepsOnceAsksAndACancelWritesNothing) {
  dir_.write("MAIN.C", "");
  ASSERT_TRUE(start());
  press(host::kKeyEnter);
  alt('s');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(27, 24, "PROJECT NAME INPUT :"));
    expectTones(1, 1200);
  });
  press(host::kKeyEscape);
  thenCheck([&] {
    EXPECT_EQ(windowState.windowStack.count, 0);
    // Reads the 20 cells that the prompt's text filled, to see that closing the window also
    // cleared it from the screen.
    EXPECT_EQ(screenText(27, 24, 20).find("PROJECT"), std::string::npos);
  });
  alt('s');
  type("\r");  // an empty answer cancels as well
  run();
  // One beep for each of the two prompts; a cancelled save adds no tone of its own.
  expectTones(2, 1200);
  EXPECT_EQ(dir_.names(), (Names{"MAIN.C"}));
}

TEST_F(SaveProjectTest, ANameGivenAtTheSaveIsUsedAndTheSaveEndsWithTwoFallingTones) {
  dir_.write("MAIN.C", "");
  ASSERT_TRUE(start());
  press(host::kKeyEnter);
  alt('s');
  type("demo\r");
  run();
  // The name prompt's beep comes first, then the two closing tones, the last at 500.
  expectTones(3, 500);
  EXPECT_EQ(settings.projectname, "DEMO");
  // The order matters in this comparison: capitals sort before small letters, so makefile comes
  // last. No batch file name was given, so no .bat is expected.
  EXPECT_EQ(dir_.names(), (Names{"DEMO.lnk", "MAIN.C", "makefile"}));
  std::string makefile = dir_.read("makefile");
  EXPECT_NE(makefile.find("PROJ   = DEMO\r\n"), std::string::npos) << makefile;
  EXPECT_NE(makefile.find("OBJS    = main.obj \r\n"), std::string::npos) << makefile;
  EXPECT_NE(dir_.read("DEMO.lnk").find("include main.obj"), std::string::npos);
}

TEST_F(SaveProjectTest, BuildFilesGoToTheStartDirectoryAndTheBrowsedOneStaysCurrent) {
  dir_.write("PROJ/MAIN.C", "");
  dir_.write("PROJ/SUB/X.C", "");
  dir_.makeDirectory("PROJ/SUB/DEEP");
  dir_.makeDirectory("PROJ/DEEPER");
  ASSERT_TRUE(start("PROJ"));
  // Naming the project before the save keeps the name prompt away, which is why only the two
  // closing tones are counted below.
  alt('n');
  type("demo\r");
  alt('b');
  type("build\r");
  press(host::kKeyEnter);  // MAIN.C
  alt('d');
  pressTimes(host::kKeyDown, 2);  // "..", DEEPER, SUB
  press(host::kKeyEnter);
  alt('l');
  press(host::kKeyEnter);  // C:\PROJ\SUB\X.C
  alt('s');
  thenCheck([&] {
    expectTones(2, 500);
    // All three build files land in PROJ although the program stands in PROJ\SUB when the save
    // begins.
    EXPECT_EQ(dir_.names("PROJ"),
              (Names{"BUILD.bat", "DEEPER", "DEMO.lnk", "MAIN.C", "SUB", "makefile"}));
    EXPECT_EQ(dir_.names("PROJ/SUB"), (Names{"DEEP", "X.C"}));
    EXPECT_EQ(currentDirectory(), "C:\\PROJ\\SUB");
    // The file list must still show SUB's X.C; a list read again in the start directory would show
    // MAIN.C here.
    EXPECT_TRUE(rowTextIs(2, 10, " X       .C   "));
  });
  alt('d');
  press(host::kKeyDown);  // "..", DEEP: the list's directory, not the start directory's DEEPER
  press(host::kKeyEnter);
  run();
  EXPECT_EQ(fileListState.currentDirectoryInfo.currentDirectory, "C:\\PROJ\\SUB\\DEEP");
  std::string makefile = dir_.read("PROJ/makefile");
  // main.obj lies in the start directory and stays a bare name; X.C was picked in SUB, so its
  // object carries the full path, in small letters.
  EXPECT_NE(makefile.find("OBJS    = main.obj c:\\proj\\sub\\x.obj \r\n"), std::string::npos)
      << makefile;
}

TEST_F(SaveProjectTest, AfterASaveFromAnotherDriveBothDrivesKeepTheirDirectories) {
  dir_.write("C/PROJ/MAIN.C", "");
  dir_.makeDirectory("C/PROJ/SUB");
  dir_.write("D/LIB/PAD.LIB", "");
  // The map puts C: and D: on two separate host directories, so each drive has a root and a
  // current directory of its own.
  ASSERT_TRUE(start("C/PROJ", {}, "C=" + dir_.pathOf("C") + ";D=" + dir_.pathOf("D")));
  alt('n');
  type("demo\r");
  alt('d');
  press(host::kKeyDown);
  press(host::kKeyEnter);         // C:\PROJ\SUB
  // SUB is empty, so its list is "..", A:, B:, C:, D: and four steps down from ".." reach D:.
  pressTimes(host::kKeyDown, 4);  // "..", then drives A: to D:
  press(host::kKeyEnter);
  press(host::kKeyEnter);  // D:\LIB
  alt('l');
  press(host::kKeyEnter);  // D:\LIB\PAD.LIB
  alt('s');
  thenCheck([&] {
    // Drives count from 1 for A:, so 4 is D: and 3 is C:.
    EXPECT_EQ(dos::currentDrive(), 4);
    EXPECT_EQ(currentDirectory(), "D:\\LIB");
    // DOS keeps a current directory for each drive, and C:'s can be read this way only while C: is
    // selected. D: is selected again afterwards so that the rest of the script finds the drive it
    // left.
    dos::selectDrive(3);
    EXPECT_EQ(currentDirectory(), "C:\\PROJ\\SUB");
    dos::selectDrive(4);
  });
  run();
  EXPECT_TRUE(dir_.exists("C/PROJ/makefile"));
  EXPECT_TRUE(dir_.exists("C/PROJ/DEMO.lnk"));
  EXPECT_NE(dir_.read("C/PROJ/makefile").find("LIBS    = d:\\lib\\pad.lib \r\n"),
            std::string::npos);
  EXPECT_EQ(dir_.names("D/LIB"), (Names{"PAD.LIB"}));
}

TEST_F(SaveProjectTest, AFailedMakefileStopsTheSaveWithoutTheClosingTones) {
  // The name is given, so no prompt beeps; the empty makefilename is what makes the save fail.
  dir_.write("BIN/trpsx.ini",
             "projectname = DEMO\r\nbatchfilename = BUILD.bat\r\nmakefilename = \r\n");
  ASSERT_TRUE(start());
  alt('s');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(18, 23, "<SAVE FAILED>"));
    expectTones(1, 300);
  });
  press(host::kKeyEnter);  // closes the message
  run();
  expectTones(1, 300);
  // Neither DEMO.lnk nor BUILD.bat may be there: one file that fails holds back the others.
  EXPECT_EQ(dir_.names(), (Names{"BIN"}));
}

TEST_F(SaveProjectTest, AFailedBatchFileWritesNoFileAndSkipsTheClosingTones) {
  // NODIR does not exist, so the batch file has no place to go, while the makefile and the linker
  // file could have been written.
  dir_.write(
      "BIN/trpsx.ini",
      "projectname = DEMO\r\nbatchfilename = NODIR\\BUILD.bat\r\nmakefilename = makefile\r\n");
  ASSERT_TRUE(start());
  alt('s');
  thenCheck([&] { EXPECT_TRUE(rowTextIs(18, 24, "Could not write NODIR\\BUILD.bat ")); });
  press(host::kKeyEnter);  // closes the message
  run();
  expectTones(1, 300);
  EXPECT_EQ(dir_.names(), (Names{"BIN"}));
}

// A project name that is no DOS name, read back from a makefile or given by trpsx.ini, is
// refused before the scan asks about the missing include, in the failure window that names it
// and says why; nothing is written, in the start directory or around it (..\..\PWNED from
// GAME\SRC would be C:\PWNED.lnk).
TEST_F(SaveProjectTest, AProjectNameThatIsNoDosNameIsNamedBeforeTheScanAsksAnything) {
  struct Case {
    std::string name;
    const char* fault;
  };
  // C:\VIC\KEEP has both a drive and a directory, and the directory is the fault reported; C:KEEP
  // has the drive alone.
  const Case cases[] = {
      {"..\\..\\PWNED", "it has a directory"},
      {"\\VIC\\KEEP", "it has a directory"},
      {"C:\\VIC\\KEEP", "it has a directory"},
      {"C:KEEP", "it has a drive"},
  };
  // \VIC\KEEP and C:\VIC\KEEP would both put their linker file here, so changed content would
  // betray a write outside the start directory.
  dir_.write("VIC/KEEP.lnk", "kept\r\n");
  // A scan would stop to ask about this include; finding the failure window straight after the
  // save key shows that the name was judged first.
  dir_.write("GAME/SRC/MAIN.C", "#include \"missing.h\"\r\n");
  for (const Case& c : cases) {
    for (const bool fromSettings : {false, true}) {
      SCOPED_TRACE(c.name + (fromSettings ? " in trpsx.ini, and no makefile" : " in the makefile"));
      // Eight rounds share one process, so settings and lists of the round before must not reach
      // this one.
      resetProgramState();
      const std::string makefile =
          "\r\nPROJ   = " + c.name + "\r\nOBJS    = main.obj \r\nall : x\r\nmain.obj : main.c\r\n";
      // Clears the previous round's inputs; remove() only returns false where the file is not
      // there, as in the first round.
      std::filesystem::remove(dir_.pathOf("GAME/SRC/makefile"));
      std::filesystem::remove(dir_.pathOf("BIN/trpsx.ini"));
      if (fromSettings) {
        dir_.write("BIN/trpsx.ini", "projectname = " + c.name + "\r\nmakefilename = makefile\r\n");
      } else {
        dir_.write("GAME/SRC/makefile", makefile);
      }
      // Taken once this round's makefile or trpsx.ini is in place, so any later difference comes
      // from the save.
      const Names before = dir_.names("GAME/SRC");
      const Names rootBefore = dir_.names();
      const Names gameBefore = dir_.names("GAME");
      // The display keeps counting from round to round, so the one failure tone is measured
      // against this start value.
      const int bells = display.bellCount();
      ASSERT_TRUE(start("GAME/SRC"));
      alt('s');
      thenCheck([&] {
        EXPECT_TRUE(rowTextIs(18, 23, "<SAVE FAILED>"));
        EXPECT_TRUE(rowTextIs(18, 24, "The project name " + c.name + " "));
        EXPECT_TRUE(rowTextIs(18, 25, "is no DOS name: " + std::string(c.fault) + " "));
        EXPECT_EQ(display.bellCount(), bells + 1);
        EXPECT_EQ(pc::timer2Divisor(), kTimerClock / 300);
      });
      press(host::kKeyEnter);
      run();
      if (!fromSettings) {
        EXPECT_EQ(dir_.read("GAME/SRC/makefile"), makefile);
      }
      EXPECT_EQ(dir_.names("GAME/SRC"), before);
      EXPECT_EQ(dir_.names("GAME"), gameBefore);
      EXPECT_EQ(dir_.names(), rootBefore);
      EXPECT_EQ(dir_.read("VIC/KEEP.lnk"), "kept\r\n");
    }
  }
}

// A link to a file elsewhere is refused, its target named on the window's two reason rows.
TEST_F(SaveProjectTest, ALinkedBuildFileLeadingOutsideIsNamedWithItsTarget) {
  // A directory of its own, outside dir_, so that the link really leads out of the start
  // directory.
  TempDir elsewhere;
  elsewhere.write("victim", "victim\r\n");
  dir_.write("BIN/trpsx.ini", "projectname = DEMO\r\nmakefilename = makefile\r\n");
  std::filesystem::create_symlink(elsewhere.pathOf("victim"), dir_.pathOf("DEMO.lnk"));
  ASSERT_TRUE(start());
  alt('s');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(18, 24, "Could not write DEMO.lnk "));
    // The path is /tmp/trXXXXXX/victim: the first row is full after "the".
    EXPECT_TRUE(
        rowTextIs(18, 25, "A symbolic link to " + elsewhere.pathOf("victim") + ", outside the "));
    EXPECT_TRUE(rowTextIs(18, 26, "current directory "));
  });
  press(host::kKeyEnter);
  run();
  // Writing through the link would have changed this file.
  EXPECT_EQ(elsewhere.read("victim"), "victim\r\n");
  EXPECT_EQ(dir_.names(), (Names{"BIN", "DEMO.lnk"}));
}

TEST_F(SaveProjectTest, AReadOnlyLinkerFileIsNamedAndTheMakefileStaysAsItWas) {
  const std::string makefile = "\r\nPROJ   = DEMO\r\nOBJS    = main.obj \r\n";
  dir_.write("MAIN.C", "");
  dir_.write("makefile", makefile);
  dir_.write("DEMO.lnk", "old\r\n");
  // Leaves the owner's read permission and nothing else.
  std::filesystem::permissions(dir_.pathOf("DEMO.lnk"), std::filesystem::perms::owner_read);
  ASSERT_TRUE(start());
  alt('s');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(18, 24, "Could not write DEMO.lnk "));
    EXPECT_TRUE(rowTextIs(18, 25, "The file is read-only"));
    expectTones(1, 300);
  });
  press(host::kKeyEnter);
  run();
  // The makefile itself could have been written; it keeps its old text because the linker file
  // beside it could not.
  EXPECT_EQ(dir_.read("makefile"), makefile);
  EXPECT_EQ(dir_.read("DEMO.lnk"), "old\r\n");
  EXPECT_EQ(dir_.names(), (Names{"DEMO.lnk", "MAIN.C", "makefile"}));
}

TEST_F(SaveProjectTest, AStartDirectoryRenamedAwayWritesNothingAnywhere) {
  const std::string other = "\r\nPROJ   = OTHER\r\n";
  dir_.write("PROJ/MAIN.C", "");
  dir_.write("OTHER/makefile", other);
  ASSERT_TRUE(start("PROJ"));
  press(host::kKeyEnter);  // MAIN.C
  alt('d');
  press(host::kKeyEnter);  // ".."
  press(host::kKeyEnter);  // OTHER, the first directory of the root
  thenCheck([&] {
    // A failed ASSERT leaves just this lambda, so the directory is then not renamed, but the keys
    // lined up after it still play.
    ASSERT_EQ(currentDirectory(), "C:\\OTHER");
    // The start directory's path stops existing while the program stands in OTHER, so the save
    // cannot enter the place where its files belong.
    std::filesystem::rename(dir_.pathOf("PROJ"), dir_.pathOf("GONE"));
  });
  alt('n');
  type("demo\r");
  alt('s');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(18, 23, "<SAVE FAILED>"));
    EXPECT_TRUE(rowTextIs(18, 24, "Could not enter C:\\PROJ "));
    EXPECT_TRUE(rowTextIs(18, 25, "Path not found"));
    expectTones(1, 300);
  });
  press(host::kKeyEnter);
  thenCheck([&] {
    // After the failure the program is back in the browsed directory, and the list's own record
    // agrees with DOS.
    EXPECT_EQ(currentDirectory(), "C:\\OTHER");
    EXPECT_EQ(fileListState.currentDirectoryInfo.currentDirectory, "C:\\OTHER");
  });
  run();
  EXPECT_EQ(dir_.names("OTHER"), (Names{"makefile"}));
  EXPECT_EQ(dir_.read("OTHER/makefile"), other);
  EXPECT_EQ(dir_.names("GONE"), (Names{"MAIN.C"}));
}

TEST_F(SaveProjectTest, ABrowsedDirectoryRemovedDuringTheSaveLeavesTheListsOnTheStartDirectory) {
  // The missing include makes the save stop at a question, which gives the test a moment in the
  // middle of it to remove OTHER.
  dir_.write("PROJ/MAIN.C", "#include \"gone.h\"\r\n");
  dir_.makeDirectory("OTHER");
  ASSERT_TRUE(start("PROJ"));
  press(host::kKeyEnter);  // MAIN.C
  alt('n');
  type("demo\r");
  alt('d');
  press(host::kKeyEnter);  // ".."
  press(host::kKeyEnter);  // OTHER, the first directory of the root
  alt('s');
  thenCheck([&] {
    ASSERT_TRUE(rowTextIs(32, 14, "Are you skip this file ? (Y/N)"));
    std::filesystem::remove_all(dir_.pathOf("OTHER"));
  });
  type("y");
  thenCheck([&] {
    expectTones(4, 500);  // the prompt's two beeps, then the two closing tones
    // OTHER cannot be entered again after the save, so DOS, the directory list and the file list
    // must all settle on the start directory together.
    EXPECT_EQ(currentDirectory(), "C:\\PROJ");
    EXPECT_EQ(fileListState.currentDirectoryInfo.currentDirectory, "C:\\PROJ");
    EXPECT_TRUE(rowTextIs(2, 10, " MAIN    .C   "));
  });
  run();
  EXPECT_EQ(dir_.names("PROJ"), (Names{"DEMO.lnk", "MAIN.C", "makefile"}));
}

TEST_F(SaveProjectTest, AForeignMakefileIsReplacedOnlyAfterYes) {
  const std::string gnuMakefile = "CC = gcc\nall: demo\n\t$(CC) -o demo main.c\n";
  dir_.write("MAIN.C", "");
  // Spelled with a capital on disk while the program asks about "makefile": DOS names have no
  // case, so both mean this file.
  dir_.write("Makefile", gnuMakefile);
  ASSERT_TRUE(start());
  alt('n');
  type("demo\r");
  press(host::kKeyEnter);  // MAIN.C
  alt('s');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(20, 12, "makefile was not written by TRELVAN."));
    EXPECT_TRUE(rowTextIs(20, 13, "Replace it ? (Y/N)"));
    // The text is 36 cells wide: the 8 of the file name are highlighted, and the other 28, from
    // column 28 on, have the window's plain colour.
    EXPECT_TRUE(rowAttributesAre(20, 12, 8, 0x17));
    EXPECT_TRUE(rowAttributesAre(28, 12, 28, 0x70));
    // The missing-file prompt's double frame and colours.
    EXPECT_EQ(screenText(18, 10, 1), "\xC9");
    EXPECT_EQ(screenAttributes(18, 10, 1), "70");
    EXPECT_EQ(screenAttributes(19, 11, 1), "73");
  });
  type("x");  // ignored
  type("n");
  thenCheck([&] {
    EXPECT_EQ(windowState.windowStack.count, 0);
    // This question opens without a beep, unlike the name prompt and the missing-file prompt.
    EXPECT_EQ(display.bellCount(), 0);
    EXPECT_EQ(dir_.read("Makefile"), gnuMakefile);
    EXPECT_EQ(dir_.names(), (Names{"MAIN.C", "Makefile"}));
  });
  alt('s');
  type("Y");
  run();
  expectTones(2, 500);
  // The file keeps its capital M, and no second makefile appears beside it.
  EXPECT_EQ(dir_.names(), (Names{"DEMO.lnk", "MAIN.C", "Makefile"}));
  EXPECT_NE(dir_.read("Makefile").find("PROJ   = DEMO\r\n"), std::string::npos);
}

TEST_F(SaveProjectTest, TheToolsOwnOrAnEmptyMakefileIsReplacedWithoutAQuestion) {
  // Both rounds ring the same display, so the expected count goes from 2 to 4.
  int bells = 0;
  for (const std::string& old : {std::string("\r\nPROJ   = DEMO\r\n"), std::string()}) {
    dir_.write("makefile", old);
    ASSERT_TRUE(start());
    alt('n');
    // No answer is typed after this, so the closing tones and the new makefile can only come from
    // a save that asked nothing.
    type("demo\r");
    alt('s');
    run();
    bells += 2;
    expectTones(bells, 500);
    EXPECT_NE(dir_.read("makefile").find("PROJ   = DEMO\r\n"), std::string::npos);
  }
}

}  // namespace
