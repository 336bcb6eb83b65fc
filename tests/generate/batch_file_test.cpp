
/*
 * Saves a project through the save fixture and compares the batch file it leaves with a golden
 * file or with expected fragments. The fixture's names are set before each test, and a test
 * changes settings only before saving.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "support/golden_files.h"
#include "support/save_fixture.h"
#include "support/save_here.h"

namespace {

class BatchFileTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    settings.projectname.assign("demo");
    settings.batchfilename.assign("demo.bat");
  }
};

// Takes out the first match together with its two bytes of CR and LF, and returns the text
// unchanged when there is none. The match is not tied to a line's start, so pass the whole line.
std::string withoutLine(std::string text, const std::string& line) {
  std::size_t at = text.find(line + "\r\n");
  if (at != std::string::npos) text.erase(at, line.size() + 2);
  return text;
}

}  // namespace

TEST_F(BatchFileTest, WithoutResultFileLeavesOutTheResultLines) {
  settings.resultmake = 0;
  ASSERT_EQ(saveHereStatus(), 0);
  std::string expected = goldenFile("demo.bat");
  expected = withoutLine(expected, "rem > result.lst");
  expected = withoutLine(expected, "for %%f in (*.err) do type %%f >> result.lst");
  expected = withoutLine(expected, "q result.lst");
  EXPECT_EQ(read("demo.bat"), expected);
  // Looks at the trimmed golden text, which the comparison above ties to the saved file: the
  // errorlevel jump must outlive the removed lines.
  EXPECT_NE(expected.find("if not errorlevel 1 goto cmenu\r\ngoto end\r\n:cmenu"),
            std::string::npos);
}

TEST_F(BatchFileTest, WritesNamesAndViewerAsStored) {
  settings.resultmake = 1;
  settings.resultviewer.assign("");
  // A name with a format's mark in it is written as it is (a project name may hold no %).
  settings.makefilename.assign("g%sme.mak");
  settings.projectname.assign("game");
  settings.batchfilename.assign("GO.BAT");
  ASSERT_EQ(saveHereStatus(), 0);
  std::string text = read("GO.BAT");
  EXPECT_NE(text.find("\r\nwmake -f g%sme.mak %1 %2 %3 %4 %5 %6\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n result.lst\r\ngoto end\r\n"), std::string::npos);
  // The run step occurs twice, so the lines after it tell the two places apart.
  EXPECT_NE(text.find("delay 1\r\nrun game\r\ngoto end\r\n"), std::string::npos);
  EXPECT_NE(text.find("delay 1\r\nrun game\r\ntestmess\r\n:end\r\n"), std::string::npos);
}
