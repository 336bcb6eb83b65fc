// Saving on a real terminal: the name prompt, the build files of the demo project byte for byte
// as the golden files hold them, and the project read back at the next start.

#include <filesystem>
#include <string>

#include "e2e/e2e_fixture.h"
#include "support/golden_files.h"

namespace {

using Save = EndToEndTest;

TEST_F(Save, AsksForANameWritesTheBuildFilesAndIsReadBackAtTheNextStart) {
  project_.write("MAIN.C", "#include \"main.h\"\r\nint main(void) { return 0; }\r\n");
  project_.write("main.h", "#include \"types.h\"\r\n");
  project_.write("types.h", "typedef int s32;\r\n");
  project_.write("GFX.CPP", "#include \"main.h\"\r\n");
  project_.write("SND.ASM", "\tinclude \"snd.inc\"\r\n");
  project_.write("snd.inc", "; constants\r\n");
  project_.write("PAD.LIB", "");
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

  for (const char* file : {"makefile", "DEMO.lnk", "BUILD.bat"}) {
    EXPECT_TRUE(project_.exists(file)) << file;
  }
  EXPECT_NE(project_.read("makefile").find("PROJ   = DEMO\r\n"), std::string::npos);
  EXPECT_NE(project_.read("DEMO.lnk").find("\tinclude snd.obj\r\n"), std::string::npos);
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

TEST_F(Save, TheDemoProjectSavedFromTheScreenGivesTheGoldenFiles) {
  installProgram(kDemoSettings);
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(TRELVAN_SOURCE_DIR) / "examples/demo")) {
    std::filesystem::copy_file(entry.path(), project_.pathOf(entry.path().filename().string()));
  }
  // An older banner and a rule that lacks its headers: what the save writes is its own, not
  // the makefile it read back.
  std::string makefile = project_.read("makefile");
  std::string oldBanner = "#Makefile of an older save\r\n";
  makefile.replace(0, makefile.find('\n') + 1, oldBanner);
  std::string fullRule = "gfx.obj       : gfx.cpp main.h types.h gfx.h \r\n";
  ASSERT_NE(makefile.find(fullRule), std::string::npos);
  makefile.replace(makefile.find(fullRule), fullRule.size(), "gfx.obj       : gfx.cpp \r\n");
  project_.write("makefile", makefile);

  ASSERT_TRUE(launch());
  ASSERT_TRUE(showing({{55, 11, "demo ", 0x17}, {40, 38, "TOTAL   : 5  ", 0x1F}}));
  keys({"M-s"});
  ASSERT_TRUE(session_->waitUntil([&] { return project_.exists("demo.bat"); }, kDeadline));
  ASSERT_TRUE(showing({{36, 25, "\xB0", 0x0F}}));  // the save's window is gone
  ASSERT_TRUE(leave());

  for (const char* file : {"makefile", "demo.lnk", "demo.bat"}) {
    EXPECT_EQ(project_.read(file), goldenFile(file)) << file;
  }
}

}  // namespace
