// The name dialogs and the build mode on a real terminal.

#include <string>

#include "e2e/e2e_fixture.h"

namespace {

using Dialogs = EndToEndTest;

TEST_F(Dialogs, NamesAreAskedForStoredAndShownAndTheBuildModeToggles) {
  ASSERT_TRUE(launch());
  const Cells noDialog = {36, 25, "\xB0", 0x0F};  // the desktop that the dialog covers

  keys({"M-n"});
  ASSERT_TRUE(showing({
      {27, 24, "PROJECT NAME INPUT :", 0x7F},
      {28, 26, repeat(19, ' '), 0x0F},
  }));
  text("demo");
  ASSERT_TRUE(showing({{28, 26, "DEMO" + repeat(15, ' '), 0x0F}}));
  keys({"Escape"});  // nothing is stored
  ASSERT_TRUE(showing({noDialog, {55, 11, repeat(20, ' '), 0x17}}));
  keys({"M-n"});
  ASSERT_TRUE(showing({{27, 24, "PROJECT NAME INPUT :", 0x7F}}));
  text("demo");
  keys({"Enter"});
  ASSERT_TRUE(showing({noDialog, {55, 11, "DEMO ", 0x17}}));

  keys({"M-b"});
  ASSERT_TRUE(showing({{27, 24, "BATCH NAME INPUT :", 0x7F}}));
  text("make.cmd");
  keys({"Enter"});  // the extension becomes bat
  ASSERT_TRUE(showing({noDialog, {58, 28, "MAKE.bat ", 0x17}}));
  keys({"M-b"});
  ASSERT_TRUE(showing({{28, 26, "MAKE.bat", 0x0F}}));
  keys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  ASSERT_TRUE(showing({{28, 26, repeat(19, ' '), 0x0F}}));
  keys({"Enter"});  // an empty answer keeps the name
  ASSERT_TRUE(showing({noDialog, {58, 28, "MAKE.bat ", 0x17}}));
  keys({"M-b"});
  ASSERT_TRUE(showing({{28, 26, "MAKE.bat", 0x0F}}));
  text("run.x");
  keys({"Enter"});
  ASSERT_TRUE(showing({noDialog, {58, 28, "RUN.bat  ", 0x17}}));

  keys({"M-m"});
  ASSERT_TRUE(showing({{27, 24, "MAKEFILE NAME INPUT :", 0x7F}, {28, 26, "makefile", 0x0F}}));
  text("game.mak");
  keys({"Enter"});
  ASSERT_TRUE(showing({noDialog, {58, 27, "GAME.MAK ", 0x17}}));

  keys({"M-i"});
  ASSERT_TRUE(showing({
      {55, 17, "DEBUG", 0x1F},
      {60, 17, " / RELEASE", 0x17},
      {40, 23, "C   OPTION   : -O1 -DDEBUG ", 0x17},
      {40, 30, "MAKE RESULT FILE : no", 0x17},  // the view's own colour, after any dialog
  }));
  keys({"M-i"});
  ASSERT_TRUE(showing({{55, 17, "DEBUG / ", 0x17},
                       {63, 17, "RELEASE", 0x1F},
                       {40, 23, "C   OPTION   : -O1    ", 0x17}}));
  ASSERT_TRUE(leave());
}

// Alt+C and the Clear List button on a list with files, and Alt+X on a changed project, ask
// first: Y does it, N goes back, other keys wait for one of the two.
TEST_F(Dialogs, ClearingAndLeavingAskBeforeWorkIsLost) {
  project_.write("A.C", "");
  ASSERT_TRUE(launch());
  const Cells noQuestion = {36, 12, "\xB0", 0x0F};  // desktop that the box covers
  keys({"Enter"});
  ASSERT_TRUE(showing({{40, 38, "TOTAL   : 1  ", 0x1F}}));

  click(70, 41);  // [ Clear List ]
  ASSERT_TRUE(showing({{20, 12, "Clear the Program List ? (Y/N)", 0x70}, {18, 10, "\xC9", 0x70}}));
  text("q");
  keys({"Escape", "Enter"});
  text("n");
  ASSERT_TRUE(showing({noQuestion, {40, 38, "TOTAL   : 1  ", 0x1F}}));
  keys({"M-c"});
  ASSERT_TRUE(showing({{20, 12, "Clear the Program List ? (Y/N)", 0x70}}));
  text("y");
  ASSERT_TRUE(showing({noQuestion, {40, 38, "TOTAL   : 0  ", 0x1F}}));
  keys({"M-c"});  // nothing to lose: nothing asked, nothing changes
  keys({"M-l"});
  ASSERT_TRUE(showing({noQuestion, {1, 9, "\xDA", 0x60}}));

  keys({"Enter", "M-x"});
  ASSERT_TRUE(showing({{20, 12, "The project has changed since it was saved.", 0x70},
                       {20, 13, "Leave without saving ? (Y/N)", 0x70}}));
  text("x");
  text("n");
  ASSERT_TRUE(showing({noQuestion, {40, 38, "TOTAL   : 1  ", 0x1F}}));
  keys({"M-x"});
  ASSERT_TRUE(showing({{20, 13, "Leave without saving ? (Y/N)", 0x70}}));
  text("Y");
  EXPECT_TRUE(waitForText("trelvan ended 0, modes kept")) << session_->capture(false);
}

// While a question waits, nothing but Y and N answers it, and nothing typed or clicked meanwhile
// reaches the main screen: had anything closed the question early, or a click made while it
// waited been taken once it is answered, the click on [ Save & Exit ] would save and end the
// tool (the mouse driver keeps the place of the last press). The main loop reads the mouse once
// no key waits: a turn of the wheel over the Program List after the answer, which gives that
// panel the focus, shows that it has.
TEST_F(Dialogs, WhileAQuestionWaitsOnlyYAndNAnswerIt) {
  installProgram("projectname = demo\r\nmakefilename = makefile\r\n");
  project_.write("A.C", "");
  ASSERT_TRUE(launch());
  keys({"Enter"});
  const Cells noQuestion = {36, 12, "\xB0", 0x0F};  // the desktop that the box covers
  const Cells oneFile = {40, 38, "TOTAL   : 1  ", 0x1F};
  ASSERT_TRUE(showing({noQuestion, oneFile}));
  const struct {
    const char* key;
    Cells question;
  } questions[] = {
      {"M-c", {20, 12, "Clear the Program List ? (Y/N)", 0x70}},
      {"M-x", {20, 13, "Leave without saving ? (Y/N)", 0x70}},
  };
  for (const auto& q : questions) {
    SCOPED_TRACE(q.key);
    keys({q.key});
    ASSERT_TRUE(showing({q.question}));
    text("q");
    keys({"Enter", "Space", "F10", "Tab"});
    click(24, 10);       // a row of the Program List
    wheel(5, 12, true);  // the File List
    click(70, 45);       // [ Save & Exit ]
    text("n");
    ASSERT_TRUE(showing({noQuestion, oneFile}));
    wheel(24, 12, false);
    ASSERT_TRUE(showing({{19, 9, "\xDA", 0x60}}));  // the Program List's frame, focused
    EXPECT_FALSE(project_.exists("makefile"));
    keys({"M-l"});  // the File List's focus back
    ASSERT_TRUE(showing({{1, 9, "\xDA", 0x60}}));
  }
  ASSERT_TRUE(leave());
  EXPECT_FALSE(project_.exists("makefile"));
}

TEST_F(Dialogs, AfterASaveAltXLeavesAtOnce) {
  installProgram("projectname = demo\r\nmakefilename = makefile\r\n");
  project_.write("A.C", "");
  ASSERT_TRUE(launch());
  keys({"Enter", "M-s"});
  ASSERT_TRUE(waitFor([&](const CapturedScreen&) { return project_.exists("makefile"); }));
  keys({"M-x"});
  EXPECT_TRUE(waitForText("trelvan ended 0, modes kept")) << session_->capture(false);
  EXPECT_EQ(session_->capture(false).find("Leave without saving"), std::string::npos);
}

}  // namespace
