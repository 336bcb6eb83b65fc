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
#include "support/screen_text.h"

namespace {

constexpr uint32_t kTimerClock = 1190000;

using Names = std::vector<std::string>;

class SaveProjectTest : public AppTest {
 protected:
  // Tones are told apart by the bells the display rang and the pitch of the last one.
  void expectTones(int bells, uint16_t lastFrequency) {
    EXPECT_EQ(display.bellCount(), bells);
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
    EXPECT_EQ(windowStack.count, 0);
    EXPECT_EQ(screenText(27, 24, 20).find("PROJECT"), std::string::npos);
  });
  alt('s');
  type("\r");  // an empty answer cancels as well
  run();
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
  expectTones(3, 500);
  EXPECT_EQ(settings.projectname, "DEMO");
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
    EXPECT_EQ(dir_.names("PROJ"),
              (Names{"BUILD.bat", "DEEPER", "DEMO.lnk", "MAIN.C", "SUB", "makefile"}));
    EXPECT_EQ(dir_.names("PROJ/SUB"), (Names{"DEEP", "X.C"}));
    EXPECT_EQ(currentDirectory(), "C:\\PROJ\\SUB");
    EXPECT_TRUE(rowTextIs(2, 10, " X       .C   "));
  });
  alt('d');
  press(host::kKeyDown);  // "..", DEEP: the list's directory, not the start directory's DEEPER
  press(host::kKeyEnter);
  run();
  EXPECT_EQ(currentDirectoryInfo.currentDirectory, "C:\\PROJ\\SUB\\DEEP");
  std::string makefile = dir_.read("PROJ/makefile");
  EXPECT_NE(makefile.find("OBJS    = main.obj c:\\proj\\sub\\x.obj \r\n"), std::string::npos)
      << makefile;
}

TEST_F(SaveProjectTest, AfterASaveFromAnotherDriveBothDrivesKeepTheirDirectories) {
  dir_.write("C/PROJ/MAIN.C", "");
  dir_.makeDirectory("C/PROJ/SUB");
  dir_.write("D/LIB/PAD.LIB", "");
  ASSERT_TRUE(start("C/PROJ", {}, "C=" + dir_.pathOf("C") + ";D=" + dir_.pathOf("D")));
  alt('n');
  type("demo\r");
  alt('d');
  press(host::kKeyDown);
  press(host::kKeyEnter);         // C:\PROJ\SUB
  pressTimes(host::kKeyDown, 4);  // "..", then drives A: to D:
  press(host::kKeyEnter);
  press(host::kKeyEnter);  // D:\LIB
  alt('l');
  press(host::kKeyEnter);  // D:\LIB\PAD.LIB
  alt('s');
  thenCheck([&] {
    EXPECT_EQ(dos::currentDrive(), 4);
    EXPECT_EQ(currentDirectory(), "D:\\LIB");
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
  EXPECT_EQ(dir_.names(), (Names{"BIN"}));
}

TEST_F(SaveProjectTest, AFailedBatchFileSkipsTheClosingTones) {
  dir_.write(
      "BIN/trpsx.ini",
      "projectname = DEMO\r\nbatchfilename = NODIR\\BUILD.bat\r\nmakefilename = makefile\r\n");
  ASSERT_TRUE(start());
  alt('s');
  press(host::kKeyEnter);  // closes the message
  run();
  expectTones(1, 300);
  EXPECT_EQ(dir_.names(), (Names{"BIN", "DEMO.lnk", "makefile"}));
}

}  // namespace
