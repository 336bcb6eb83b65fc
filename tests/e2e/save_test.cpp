// Saving on a real terminal: the name prompt, the build files as the writers make them, and the
// project read back at the next start.

#include <filesystem>

#include "config/settings.h"
#include "e2e/e2e_fixture.h"
#include "host/headless_display.h"
#include "platform/dos.h"
#include "platform/pc_display.h"
#include "project/program_list.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "support/save_here.h"

namespace {

// The build files that the writers make of this project in directory (mounted as C:), with
// the settings that start-up gives when there is no trpsx.ini.
void writeExpectedFiles(const std::string& directory, const std::vector<std::string>& entries) {
  host::HeadlessDisplay display;
  pc::resetMachine();
  pc::attachDisplay(&display);
  setupDisplay(4);
  widenTo90Columns();
  screenColumns = 90;
  std::string error;
  ASSERT_TRUE(dos::mountDrives(("C=" + directory).c_str(), directory.c_str(), "", error)) << error;
  executablePath.clear();
  loadSettings();
  settings.projectname.assign("DEMO");
  settings.batchfilename.assign("BUILD.bat");
  for (const std::string& entry : entries) {
    programList.entries[settings.programcount++].assign(entry.c_str());
  }
  EXPECT_EQ(saveHereStatus(), 0);
  pc::detachDisplay();
}

using Save = EndToEndTest;

TEST_F(Save, AsksForANameWritesWhatTheWritersWriteAndIsReadBackAtTheNextStart) {
  project_.write("MAIN.C", "#include \"main.h\"\r\nint main(void) { return 0; }\r\n");
  project_.write("main.h", "#include \"types.h\"\r\n");
  project_.write("types.h", "typedef int s32;\r\n");
  project_.write("GFX.CPP", "#include \"main.h\"\r\n");
  project_.write("SND.ASM", "\tinclude \"snd.inc\"\r\n");
  project_.write("snd.inc", "; constants\r\n");
  project_.write("PAD.LIB", "");
  TempDir expected;
  std::filesystem::copy(project_.path(), expected.path(), std::filesystem::copy_options::recursive);
  const std::vector<std::string> projectNames = project_.names();

  ASSERT_TRUE(launch());
  keys({"Enter", "Enter", "Enter", "Enter"});  // SND.ASM MAIN.C GFX.CPP PAD.LIB
  ASSERT_TRUE(
      showing({{40, 38, "TOTAL   : 4  ", 0x1F}, {20, 13, panelRow("PAD", '.', "LIB"), 0x17}}));

  keys({"M-s"});  // no project name yet: asked for
  ASSERT_TRUE(showing({{27, 24, "PROJECT NAME INPUT :", 0x7F}}));
  keys({"Escape"});  // and the save is off
  ASSERT_TRUE(showing({{36, 25, "\xB0", 0x0F}}));
  EXPECT_EQ(project_.names(), projectNames);

  keys({"M-b"});
  ASSERT_TRUE(showing({{27, 24, "BATCH NAME INPUT :", 0x7F}}));
  text("build");
  keys({"Enter"});
  ASSERT_TRUE(showing({{58, 28, "BUILD.bat", 0x17}}));
  keys({"M-s"});
  ASSERT_TRUE(showing({{27, 24, "PROJECT NAME INPUT :", 0x7F}}));
  text("demo");
  keys({"Enter"});
  ASSERT_TRUE(showing({{55, 11, "DEMO ", 0x17}, {36, 25, "\xB0", 0x0F}}));
  ASSERT_TRUE(session_->waitUntil([&] { return project_.exists("BUILD.bat"); }, kDeadline));
  ASSERT_TRUE(leave());

  writeExpectedFiles(expected.path(), {"SND.ASM", "MAIN.C", "GFX.CPP", "PAD.LIB"});
  for (const char* file : {"makefile", "DEMO.lnk", "BUILD.bat"}) {
    ASSERT_TRUE(expected.exists(file)) << file;
    EXPECT_EQ(project_.read(file), expected.read(file)) << file;
  }
  EXPECT_NE(project_.read("makefile").find("main.obj      : main.c main.h types.h \r\n"),
            std::string::npos);

  // The next start reads the makefile back: name, files and counts; the batch file name is not
  // kept in it.
  ASSERT_TRUE(launch());
  ASSERT_TRUE(showing({
      {55, 11, "DEMO ", 0x17},
      {20, 10, panelRow("SND", '.', "ASM"), 0x31},
      {20, 11, panelRow("MAIN", '.', "C"), 0x17},
      {20, 12, panelRow("GFX", '.', "CPP"), 0x17},
      {20, 13, panelRow("PAD", '.', "LIB"), 0x17},
      {40, 38, "TOTAL   : 4  ", 0x1F},
      {40, 43, "LIBRARY : 1  ", 0x17},
      {58, 28, repeat(23, ' '), 0x17},
  }));
  ASSERT_TRUE(leave());
}

}  // namespace
