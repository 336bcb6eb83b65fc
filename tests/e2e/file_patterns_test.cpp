// The file spec on a real terminal: the presets of trpsx.ini beside the program, and Alt+F.

#include "e2e/e2e_fixture.h"

namespace {

using FileSpec = EndToEndTest;

TEST_F(FileSpec, PresetsAndTheSpecFieldChangeWhatTheFileListShows) {
  for (const char* name : {"MAIN.C", "MAIN.H", "UTIL.ASM"}) project_.write(name, "");
  project_.write("trpsx.ini", "alt-1 = *.asm\r\n");  // not beside the program: never read
  installProgram("alt-2 = *.h;*.c\r\nalt-5 = *.*\r\n");
  ASSERT_TRUE(launch());
  ASSERT_TRUE(showing({
      {25, 48, "1:", 0x12},
      {27, 48, repeat(11, ' '), 0x17},
      {38, 48, "2:", 0x12},
      {40, 48, "*.h;*.c    ", 0x17},
      {79, 48, "*.*", 0x17},
      {2, 10, panelRow("UTIL", '.', "ASM"), 0x4F},
  }));

  keys({"M-1", "m"});  // an empty preset changes nothing; the letter shows the key was read
  ASSERT_TRUE(showing({
      {2, 11, panelRow("MAIN", '.', "C"), 0x4F},
      {2, 10, panelRow("UTIL", '.', "ASM"), 0x60},
      {15, 5, "*.c;*.cpp;*.asm;*.lib ", 0x70},
  }));
  keys({"M-2"});
  ASSERT_TRUE(showing({
      {15, 5, "*.h;*.c" + repeat(63, ' ') + "]", 0x70},
      {2, 10, panelRow("MAIN", '.', "C"), 0x4F},
      {2, 11, panelRow("MAIN", '.', "H"), 0x60},
      {2, 12, repeat(14, ' '), 0x60},
  }));

  keys({"M-f"});  // the text is proposed: its own cells, white on black
  ASSERT_TRUE(showing({{15, 5, "*.h;*.c", 0x0F}, {22, 5, repeat(63, ' '), 0x70}}));
  text("*.asm");  // typing replaces it, in capitals
  ASSERT_TRUE(showing({{15, 5, "*.ASM" + repeat(64, ' '), 0x70}}));
  keys({"Enter"});
  ASSERT_TRUE(showing({
      {2, 10, panelRow("UTIL", '.', "ASM"), 0x4F},
      {2, 11, repeat(14, ' '), 0x60},
  }));
  keys({"M-f"});
  ASSERT_TRUE(showing({{15, 5, "*.ASM", 0x0F}}));
  keys({"Escape"});  // leaves the file spec as it was
  ASSERT_TRUE(showing({{15, 5, "*.ASM", 0x70}}));
  keys({"M-5"});
  ASSERT_TRUE(showing({
      {15, 5, "*.* ", 0x70},
      {2, 10, panelRow("UTIL", '.', "ASM"), 0x4F},
      {2, 11, panelRow("MAIN", '.', "C"), 0x60},
      {2, 12, panelRow("MAIN", '.', "H"), 0x60},
      {2, 13, panelRow("TRPSX", '.', "INI"), 0x60},
  }));
  ASSERT_TRUE(leave());
}

}  // namespace
