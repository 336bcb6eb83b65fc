// The mouse on a real terminal: reports switched on while the tool runs and off on the ways out,
// and what clicks and the wheel do, typed into the pane as the terminal would send them.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e_fixture.h"

namespace {

using MouseTest = EndToEndTest;

TEST_F(MouseTest, ReportsAreOnWhileTheToolRunsAndOffAfterAltX) {
  ASSERT_TRUE(launch());
  EXPECT_EQ(session_->query("#{mouse_button_flag}#{mouse_sgr_flag}"), "11")
      << "presses, motion with a button held, in the SGR form";
  EXPECT_TRUE(leave());  // which checks that they are off again
}

TEST_F(MouseTest, ASignalTurnsReportsOff) {
  ASSERT_TRUE(launch());
  ASSERT_TRUE(mouseReporting());
  pid_t tool = toolPid();
  ASSERT_GT(tool, 0);
  kill(tool, SIGTERM);
  ASSERT_TRUE(waitForText("trelvan ended")) << session_->capture(false);
  EXPECT_FALSE(mouseReporting());
}

TEST_F(MouseTest, TrelvanMouseZeroKeepsReportsOff) {
  mouseSetting_ = "0";
  ASSERT_TRUE(launch());
  EXPECT_FALSE(mouseReporting());
  EXPECT_TRUE(leave());
}

TEST_F(MouseTest, ClicksOnRowsFocusAndMoveTheCursorAndADoubleClickAddsTheFile) {
  for (const char* name : {"A.C", "B.C", "C.C"}) project_.write(name, "");
  ASSERT_TRUE(launch());
  click(24, 20);  // the empty Program List: focused, nothing else
  ASSERT_TRUE(showing({{19, 9, "\xDA", 0x60}, {1, 9, "\xDA", 0x17}}));
  click(5, 11);
  ASSERT_TRUE(showing({{1, 9, "\xDA", 0x60}, {2, 11, " B       .C   ", 0x4F}}));
  click(5, 12);
  click(5, 12);
  EXPECT_TRUE(showing({{20, 10, " C       .C   ", 0x31}, {40, 38, "TOTAL   : 1  ", 0x1F}}));
  EXPECT_TRUE(leave());
}

TEST_F(MouseTest, TheWheelAButtonASettingsLabelAndTheFileSpecBar) {
  for (int i = 0; i < 20; ++i) project_.write("F" + std::to_string(10 + i) + ".C", "");
  project_.write("MAIN.ASM", "");
  ASSERT_TRUE(launch());
  wheel(5, 15, true);  // three rows down, past MAIN.ASM, F10.C and F11.C
  ASSERT_TRUE(showing({{2, 13, " F12     .C   ", 0x4F}}));
  keys({"Enter"});
  ASSERT_TRUE(showing({{40, 38, "TOTAL   : 1  ", 0x1F}}));
  click(70, 41);  // [ Clear List ], which asks first
  ASSERT_TRUE(waitForText("Clear the Program List ? (Y/N)"));
  text("y");
  ASSERT_TRUE(showing({{40, 38, "TOTAL   : 0  ", 0x1F}}));
  click(45, 17);  // BUILD MODE: RELEASE becomes DEBUG
  ASSERT_TRUE(showing({{55, 17, "DEBUG", 0x1F}, {63, 17, "RELEASE", 0x17}}));
  click(20, 5);  // the file-spec bar opens its field
  text("*.asm");
  keys({"Enter"});
  EXPECT_TRUE(showing({{15, 5, "*.ASM" + repeat(65, ' '), 0x70}, {2, 10, " MAIN    .ASM ", 0x4F}}));
  EXPECT_TRUE(leave());
}

// The PC's driver keeps the pointer on the page, so a press where no page is drawn would land
// on a control at the page's edge, unseen: such presses are dropped.
TEST_F(MouseTest, PressesWhereNoPageIsDrawnDoNothing) {
  installProgram("projectname = demo\r\nmakefilename = makefile\r\n");
  ASSERT_TRUE(launch());
  session_->resize(120, 60);
  click(32, 55);  // under [F10:ABOUT], below the page
  click(45, 17);  // BUILD MODE: an about box would have taken this as its closing click
  ASSERT_TRUE(showing({{55, 17, "DEBUG", 0x1F}, {63, 17, "RELEASE", 0x17}}));

  session_->resize(90, 11);
  ASSERT_TRUE(waitForText("TRELVAN needs a terminal of 40 x 12"));
  click(45, 17);  // where BUILD MODE lies under the message
  keys({"M-s"});  // the saved makefile tells whether the click counted, with no page shown
  ASSERT_TRUE(session_->waitUntil([&] { return project_.exists("makefile"); }, kDeadline));
  EXPECT_NE(project_.read("makefile").find("DEBUG  = yes\r\n"), std::string::npos)
      << project_.read("makefile");
  session_->resize(90, 50);
  EXPECT_TRUE(leave());
}

// The tool ends on the press; the release, already sent, would be read by the shell as typed
// text ("0;71;46m" on its line). What the terminal sent before the reports went off is dropped.
TEST_F(MouseTest, TheReleaseAfterAPressOnSaveAndExitNeverReachesTheShell) {
  installProgram("projectname = demo\r\nmakefilename = makefile\r\n");
  // Afterwards the shell reads what is left in the terminal's input, without waiting for more.
  afterEnd_ = "stty -icanon -echo min 0 time 0; echo \"left over:[$(od -An -c | tr -d ' ')]\"; ";
  ASSERT_TRUE(launch());
  text("\033[<0;71;46M\033[<0;71;46m");  // press and release on [ Save & Exit ], as one write
  ASSERT_TRUE(waitForText("left over:")) << session_->capture(false);
  EXPECT_TRUE(project_.exists("makefile"));
  EXPECT_NE(session_->capture(false).find("trelvan ended 0, modes kept"), std::string::npos);
  EXPECT_NE(session_->capture(false).find("left over:[]"), std::string::npos)
      << session_->capture(false);
}

}  // namespace
