// Browsing directories and drives and editing the Program List on a real terminal.

#include "e2e/e2e_fixture.h"

namespace {

using Browsing = EndToEndTest;

TEST_F(Browsing, FilesDirectoriesAndDrivesFromTheKeyboard) {
  for (const char* name : {"MAIN.C", "MOVE.C", "UTIL.ASM", "PAD.LIB", "SRC/GFX.CPP"}) {
    project_.write(name, "");
  }
  TempDir driveD;
  driveD.write("LIB/CD.LIB", "");
  ASSERT_TRUE(launch({}, "", "D=" + driveD.path()));
  // File List: UTIL.ASM MAIN.C MOVE.C PAD.LIB.
  ASSERT_TRUE(showing({{2, 10, panelRow("UTIL", '.', "ASM"), 0x4F}}));

  keys({"Enter"});  // adds UTIL.ASM and moves down
  ASSERT_TRUE(showing({
      {2, 10, panelRow("UTIL", '.', "ASM"), 0x6F},  // marked: it is in the Program List
      {2, 11, panelRow("MAIN", '.', "C"), 0x4F},
      {20, 10, panelRow("UTIL", '.', "ASM"), 0x31},
      {40, 38, "TOTAL   : 1  ", 0x1F},
      {40, 41, "ASM     : 1  ", 0x17},
  }));
  keys({"m"});  // the next name with M after the cursor
  ASSERT_TRUE(showing({{2, 12, panelRow("MOVE", '.', "C"), 0x4F}}));
  keys({"m"});  // and round to the first
  ASSERT_TRUE(showing(
      {{2, 11, panelRow("MAIN", '.', "C"), 0x4F}, {2, 12, panelRow("MOVE", '.', "C"), 0x60}}));
  keys({"Enter"});
  ASSERT_TRUE(showing(
      {{20, 11, panelRow("MAIN", '.', "C"), 0x17}, {2, 12, panelRow("MOVE", '.', "C"), 0x4F}}));
  keys({"M-t"});  // MOVE.C to the top of the project
  ASSERT_TRUE(showing({
      {20, 10, panelRow("MOVE", '.', "C"), 0x31},
      {20, 11, panelRow("UTIL", '.', "ASM"), 0x17},
      {20, 12, panelRow("MAIN", '.', "C"), 0x17},
      {40, 38, "TOTAL   : 3  ", 0x1F},
      {40, 39, "C       : 2  ", 0x17},
  }));

  keys({"Tab"});  // the Program List takes the focus
  ASSERT_TRUE(showing({
      {19, 9, "\xDA", 0x60},
      {1, 9, "\xDA", 0x17},
      {20, 10, panelRow("MOVE", '.', "C"), 0x4F},
      {2, 12, panelRow("MOVE", '.', "C"), 0x3E},  // picked: marked
  }));
  keys({"Down"});
  ASSERT_TRUE(showing({{20, 11, panelRow("UTIL", '.', "ASM"), 0x4F}}));
  keys({"Enter"});  // removes UTIL.ASM
  ASSERT_TRUE(showing({
      {20, 11, panelRow("MAIN", '.', "C"), 0x4F},
      {20, 12, repeat(14, ' '), 0x60},
      {40, 38, "TOTAL   : 2  ", 0x1F},
      {40, 41, "ASM     : 0  ", 0x17},
  }));

  keys({"M-d"});
  ASSERT_TRUE(showing(
      {{19, 39, "\xDA", 0x60}, {19, 9, "\xDA", 0x17}, {20, 40, panelRow("SRC", ' ', ""), 0x4F}}));
  keys({"Enter"});  // into SRC
  ASSERT_TRUE(showing({
      {2, 10, panelRow("GFX", '.', "CPP"), 0x31},
      {2, 11, repeat(14, ' '), 0x17},
      {20, 40, panelRow("", '.', "."), 0x4F},
  }));
  keys({"M-l"});
  ASSERT_TRUE(showing({{1, 9, "\xDA", 0x60}, {2, 10, panelRow("GFX", '.', "CPP"), 0x4F}}));
  keys({"Enter"});  // enters the project under its full path; the panel shows its name
  ASSERT_TRUE(
      showing({{20, 12, panelRow("GFX", '.', "CPP"), 0x17}, {40, 40, "CPP     : 1  ", 0x17}}));
  keys({"M-d"});
  ASSERT_TRUE(showing({{19, 39, "\xDA", 0x60}}));
  keys({"Enter"});  // ".." leads back
  ASSERT_TRUE(showing(
      {{2, 10, panelRow("UTIL", '.', "ASM"), 0x31}, {20, 40, panelRow("SRC", ' ', ""), 0x4F}}));

  keys({"Down", "Down", "Down", "Down"});  // SRC, then drives A: to E:
  ASSERT_TRUE(showing({{20, 44, panelRow("[- D -]", ' ', ""), 0x4F}}));
  keys({"Enter"});  // D:, at its root
  ASSERT_TRUE(showing({{20, 40, panelRow("LIB", ' ', ""), 0x4F}, {2, 10, repeat(14, ' '), 0x17}}));
  keys({"Enter"});
  ASSERT_TRUE(
      showing({{2, 10, panelRow("CD", '.', "LIB"), 0x31}, {20, 40, panelRow("", '.', "."), 0x4F}}));
  keys({"M-l"});
  ASSERT_TRUE(showing({{2, 10, panelRow("CD", '.', "LIB"), 0x4F}}));
  keys({"Enter"});
  ASSERT_TRUE(
      showing({{20, 13, panelRow("CD", '.', "LIB"), 0x17}, {40, 43, "LIBRARY : 1  ", 0x17}}));
  keys({"M-d"});
  ASSERT_TRUE(showing({{19, 39, "\xDA", 0x60}}));
  keys({"Down", "Down", "Down"});  // "..", A:, B:, C:
  ASSERT_TRUE(showing({{20, 43, panelRow("[- C -]", ' ', ""), 0x4F}}));
  keys({"Enter"});  // C: again, in the directory it was left in
  ASSERT_TRUE(showing(
      {{2, 10, panelRow("UTIL", '.', "ASM"), 0x31}, {20, 40, panelRow("SRC", ' ', ""), 0x4F}}));

  keys({"M-c"});
  ASSERT_TRUE(waitForText("Clear the Program List ? (Y/N)"));
  text("y");
  ASSERT_TRUE(showing({
      {20, 10, repeat(14, ' '), 0x17},
      {20, 13, repeat(14, ' '), 0x17},
      {40, 38, "TOTAL   : 0  ", 0x1F},
      {40, 43, "LIBRARY : 0  ", 0x17},
  }));
  keys({"M-p"});
  ASSERT_TRUE(showing({{19, 9, "\xDA", 0x60}, {19, 39, "\xDA", 0x17}}));
  ASSERT_TRUE(leave());
}

// A directory that can be entered but not listed is not entered: inside it only the drives
// would show, and the current drive leads back into it.
TEST_F(Browsing, ADirectoryThatCannotBeListedIsNotEntered) {
  if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "running as root without setpriv: permissions would not hold root back";
  }
  project_.write("MAIN.C", "");
  project_.write("AAA/OTHER.C", "");
  project_.write("LOCKED/INSIDE.C", "");
  std::filesystem::permissions(project_.pathOf("LOCKED"), std::filesystem::perms(0311));
  runUnprivileged();
  ASSERT_TRUE(launch());
  keys({"M-d", "Down"});
  ASSERT_TRUE(showing({{20, 41, panelRow("LOCKED", ' ', ""), 0x4F}}));
  // Refused: the cursor stays on LOCKED over the same listing (a new one would start at AAA).
  keys({"Enter"});
  keys({"M-l"});
  ASSERT_TRUE(showing({
      {20, 40, panelRow("AAA", ' ', ""), 0x17},
      {20, 41, panelRow("LOCKED", ' ', ""), 0x31},
      {2, 10, panelRow("MAIN", '.', "C"), 0x4F},
  }));
  ASSERT_TRUE(leave());
  std::filesystem::permissions(project_.pathOf("LOCKED"), std::filesystem::perms(0700));
}

// The line above the panels: the directory listed and what it does not list, then the full name
// of the Program List's entry under the cursor.
TEST_F(Browsing, TheLocationLineFollowsTheFocusAndThePlace) {
  for (const char* name : {"ENGINE/RENDER.C", "ENGINE/collision.c"}) project_.write(name, "");
  ASSERT_TRUE(launch());
  ASSERT_TRUE(
      showing({{0, 8, "\xB0", 0x0F}, {1, 8, " C:\\ ", 0x70}, {6, 8, repeat(84, '\xB0'), 0x0F}}));
  keys({"M-d", "Enter"});  // into ENGINE
  ASSERT_TRUE(showing({
      {1, 8, " C:\\ENGINE ", 0x70},
      {12, 8, "\xB0", 0x0F},
      {13, 8, " 1 not DOS name ", 0x4F},
      {29, 8, repeat(59, '\xB0'), 0x0F},
  }));
  keys({"M-l", "Enter", "M-p"});  // RENDER.C, by its full name
  ASSERT_TRUE(showing({
      {1, 8, " C:\\ENGINE\\RENDER.C ", 0x70},
      {21, 8, repeat(67, '\xB0'), 0x0F},
  }));
  ASSERT_TRUE(leave());
}

// A File List row is marked while the Program List holds its file under the name it would
// enter by: MAIN.C of SRC is not the MAIN.C of the start directory.
TEST_F(Browsing, PickedFilesAreMarkedInTheFileList) {
  for (const char* name : {"MAIN.C", "SRC/MAIN.C", "SRC/UTIL.C"}) project_.write(name, "");
  ASSERT_TRUE(launch());
  keys({"M-d", "Enter"});  // into SRC
  ASSERT_TRUE(showing({{2, 10, panelRow("MAIN", '.', "C"), 0x31}}));
  keys({"M-l", "Enter"});  // C:\SRC\MAIN.C picked; the cursor moves on to UTIL.C
  ASSERT_TRUE(showing({
      {2, 10, panelRow("MAIN", '.', "C"), 0x6F},  // marked, in the focused panel
      {2, 11, panelRow("UTIL", '.', "C"), 0x4F},
  }));
  keys({"Up"});  // the cursor on the marked row
  ASSERT_TRUE(showing({{2, 10, panelRow("MAIN", '.', "C"), 0x4E}}));
  keys({"M-p"});  // without the focus
  ASSERT_TRUE(showing({{2, 10, panelRow("MAIN", '.', "C"), 0x3E}}));
  keys({"M-d", "Enter"});  // back up: this MAIN.C is another file
  ASSERT_TRUE(showing({{2, 10, panelRow("MAIN", '.', "C"), 0x31}}));
  keys({"M-l", "Enter"});  // the only file: the cursor stays on it
  ASSERT_TRUE(showing({{2, 10, panelRow("MAIN", '.', "C"), 0x4E}}));
  keys({"M-p", "Down", "Enter"});  // removed from the Program List: no longer marked
  ASSERT_TRUE(
      showing({{2, 10, panelRow("MAIN", '.', "C"), 0x31}, {40, 38, "TOTAL   : 1  ", 0x1F}}));
  ASSERT_TRUE(leave());
}

}  // namespace
