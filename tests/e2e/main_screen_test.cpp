// The main screen as the program draws it on a real terminal, the about box, and the way out.

#include "e2e/e2e_fixture.h"

namespace {

using MainScreen = EndToEndTest;

TEST_F(MainScreen, DrawsEveryAreaAtItsPlaceShowsTheAboutBoxAndGivesTheTerminalBack) {
  project_.write("MAIN.C", "");
  project_.write("UTIL.ASM", "");
  project_.makeDirectory("SRC");
  installProgram(
      "alt-1 = *.h;*.c\r\nalt-4 = *.c;*.cpp;*.asm\r\nc_compiler = ccpsx\r\n"
      "makefilename = makefile\r\n");
  ASSERT_TRUE(launch());

  const std::string block = "\xDB";
  const std::string fileSpecLabel = "File Spec : [";  // its F is the red hot key
  ASSERT_TRUE(showing({
      {0, 0, repeat(90, '\xDB'), 0x07},
      {20, 1, "PSX C/C++ TRELVAN Ver 1.4 by the TRELVAN team", 0x75},
      {0, 3, repeat(90, '\xB0'), 0x0F},
      // The file-spec bar.
      {1, 4, repeat(86, '\xDB'), 0x17},
      {2, 5, fileSpecLabel.substr(0, 1), 0x74},
      {3, 5, fileSpecLabel.substr(1), 0x70},
      {15, 5, "*.c;*.cpp;*.asm;*.lib" + repeat(49, ' ') + "]", 0x70},
      {86, 5, block, 0x17},
      // The panels: frames in the colours of the focus, captions over them, rows.
      {1, 9, "\xDA", 0x60},
      {2, 9, "File ", 0x70},
      {7, 9, "L", 0x74},
      {8, 9, "ist    ", 0x70},
      {2, 10, " UTIL    .ASM ", 0x4F},
      {2, 11, " MAIN    .C   ", 0x60},
      {2, 12, repeat(14, ' '), 0x60},
      {16, 10, "\xB3", 0x60},
      {16, 11, "\x18", 0x70},
      {16, 12, "\xDB", 0x70},
      {1, 46, "\xC0" + repeat(14, '\xC4') + "\xD9", 0x60},
      {18, 26, "\x10", 0x0F},
      {19, 9, "\xDA", 0x17},
      {20, 9, "P", 0x74},
      {21, 9, "rogram List ", 0x70},
      {20, 10, repeat(14, ' '), 0x17},
      {34, 11, "\x18", 0x70},
      {34, 12, "\xB1", 0x07},
      {20, 39, "D", 0x74},
      {21, 39, "irectory Box", 0x70},
      {20, 40, " SRC          ", 0x31},
      {20, 41, " [- A -]      ", 0x17},
      // Settings view and summary.
      {40, 11, "PROJECT ", 0x17},
      {48, 11, "N", 0x14},
      {49, 11, "AME : ", 0x17},
      {40, 17, "BU", 0x17},
      {42, 17, "I", 0x14},
      {43, 17, "LD MODE   : DEBUG / ", 0x17},
      {63, 17, "RELEASE", 0x1F},
      {40, 19, "C   COMPILER : ccpsx", 0x17},
      {40, 27, "M", 0x14},
      {41, 27, "AKE  FILE NAME : makefile", 0x17},
      {40, 28, "B", 0x14},
      {41, 28, "ATCH FILE NAME : ", 0x17},
      {40, 30, "MAKE RESULT FILE : no", 0x17},
      {40, 36, "[ FILE SUMMARY ]", 0x70},
      {40, 38, "TOTAL   : 0  ", 0x1F},
      {40, 39, "C       : 0  ", 0x17},
      {40, 44, "UNKNOWN : 0  ", 0x17},
      // Buttons.
      {66, 37, "[ ", 0x70},
      {68, 37, "T", 0x74},
      {69, 37, "o Top of List ]", 0x70},
      {68, 41, "C", 0x74},
      {68, 45, "S", 0x74},
      {69, 45, "ave & E", 0x70},
      {76, 45, "x", 0x74},
      // Presets and the help line.
      {0, 48, "[ALT+NUMBER : FileSpec]  ", 0x17},
      {25, 48, "1:", 0x12},
      {27, 48, "*.h;*.c    ", 0x17},
      {64, 48, "4:", 0x12},
      {66, 48, "*.c;*.cpp; ", 0x17},
      {0, 49, "[TAB:Select] [ENTER:Add/Del] [F10:ABOUT] [ALT+RED KEY:Hot Key]" + repeat(27, ' '),
       0x70},
  }));
  std::string mainScreen = session_->capture();

  keys({"F10"});
  ASSERT_TRUE(showing({
      {14, 15, "\xC9" + repeat(54, '\xCD') + "\xBB", 0x70},
      {16, 17, "TRELVAN Ver 1.4 by the TRELVAN team", 0x71},
      {16, 19, "Thank You for using TR !!", 0x70},
      {16, 21, "Special Thanks To", 0x75},
      {14, 32, "\xC8" + repeat(54, '\xCD') + "\xBC", 0x70},
  }));
  keys({"q"});  // any key; it is not read as a letter search
  EXPECT_TRUE(session_->waitUntil([&] { return session_->capture() == mainScreen; }, kDeadline))
      << session_->capture(false);

  ASSERT_TRUE(leave());
  EXPECT_EQ(session_->query("#{alternate_on}"), "0");
  EXPECT_EQ(session_->query("#{cursor_flag}"), "1");
  // The shell's screen is back, with nothing of the program's left on it.
  EXPECT_EQ(session_->capture(false).find("TRELVAN"), std::string::npos)
      << session_->capture(false);
}

}  // namespace
