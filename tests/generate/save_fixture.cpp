/*
 * Sets up and takes down a project directory for each test and gives the tests ways to fill it and
 * read back what was drawn. SetUp mounts the directory first, then loads the settings and empties
 * the program list, and starts the machine last; TearDown only stops it. Screens are copied row by
 * row into a flat vector, the layout rowText indexes.
 */
#include "save_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/settings.h"
#include "platform/dos.h"
#include "project/program_list.h"
#include "screen/text_screen.h"

static std::filesystem::path sourceDirectory() {
  // Three steps up from this file: generate, tests, then the root that holds examples.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string goldenFile(const std::string& name) {
  // Binary keeps CR LF as stored. A file that cannot be opened gives an empty string.
  std::ifstream in(sourceDirectory() / "tests" / "generate" / "golden" / name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string rowText(const ScreenCells& cells, int row) {
  std::string text;
  for (int column = 0; column < 90; ++column) {
    text += static_cast<char>(cells[static_cast<std::size_t>(row * 90 + column)] & 0xFF);
  }
  return text;
}

void SaveTest::setProgramList(const std::vector<std::string>& names) {
  settings.programcount = 0;
  for (const std::string& name : names) {
    // Entries past the new count keep their old text.
    programList.entries[settings.programcount].assign(name.c_str());
    ++settings.programcount;
  }
}

void SaveTest::copyDemoProject() {
  for (const auto& entry : std::filesystem::directory_iterator(sourceDirectory() / "examples" / "demo")) {
    std::filesystem::copy_file(entry.path(), project.pathOf(entry.path().filename().string()),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

ScreenCells SaveTest::screen() const {
  ScreenCells cells;
  for (int16_t row = 0; row < 50; ++row) {
    for (int16_t column = 0; column < 90; ++column) {
      cells.push_back(static_cast<uint16_t>(getCellAttribute(column, row) << 8 |
                                            getCellChar(column, row)));
    }
  }
  return cells;
}

void SaveTest::SetUp() {
  std::string error;
  std::string drives = "C=" + project.path();
  // A failed mount ends SetUp here and skips the test body, though TearDown still runs.
  ASSERT_TRUE(dos::mountDrives(drives.c_str(), project.path().c_str(), "/usr/bin/trelvan", error))
      << error;
  loadSettings();  // no trpsx.ini beside the program: the defaults
  bannercount = 0;
  setProgramList({});
  startMachine();
}

void SaveTest::TearDown() { stopMachine(); }
