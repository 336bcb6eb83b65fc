// The name dialogs and the build mode on a real terminal.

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
      {40, 23, "C   OPTION   : -O1 -D ", 0x17},
      {40, 30, "MAKE RESULT FILE : no", 0x17},  // the view's own colour, after any dialog
  }));
  keys({"M-i"});
  ASSERT_TRUE(showing({{55, 17, "DEBUG / ", 0x17},
                       {63, 17, "RELEASE", 0x1F},
                       {40, 23, "C   OPTION   : -O1    ", 0x17}}));
  ASSERT_TRUE(leave());
}

}  // namespace
