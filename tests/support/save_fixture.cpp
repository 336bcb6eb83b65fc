/*
 * Prepares each save test: a temporary directory mounted as drive C:, loaded settings, an empty
 * program list and a patterned 90 by 50 screen. The display it attaches stores a copy of the
 * screen at each wait for a key, so a test can look afterwards at screens that later keys have
 * replaced.
 */
#include "support/save_fixture.h"

#include <filesystem>

#include "config/program_list_record.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "platform/pc_display.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "support/pc_probe.h"

// Goes up from this file to tests/support, tests and then the source root, so moving the file to
// another depth breaks it.
static std::filesystem::path sourceDirectory() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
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
    programList.entries[settings.programcount].assign(name.c_str());
    ++settings.programcount;
  }
}

void SaveTest::copyDemoProject() {
  for (const auto& entry :
       std::filesystem::directory_iterator(sourceDirectory() / "examples" / "demo")) {
    std::filesystem::copy_file(entry.path(), project.pathOf(entry.path().filename().string()),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

ScreenCells screen() {
  ScreenCells cells;
  for (int16_t row = 0; row < 50; ++row) {
    for (int16_t column = 0; column < 90; ++column) {
      cells.push_back(
          static_cast<uint16_t>(getCellAttribute(column, row) << 8 | getCellChar(column, row)));
    }
  }
  return cells;
}

void SaveTest::SetUp() {
  FreshStateTest::SetUp();
  std::string error;
  std::string drives = "C=" + project.path();
  ASSERT_TRUE(dos::mountDrives(drives.c_str(), project.path().c_str(), "/usr/bin/trelvan", error))
      << error;
  loadSettings();  // no trpsx.ini beside the program: the defaults
  settingsState.banner.count = 0;
  setProgramList({});

  pc::attachDisplay(&display);
  setupDisplay(4);
  widenTo90Columns();
  windowState.screenColumns = 90;
  // A busy screen, so that a window that does not restore what it covered shows.
  for (int16_t row = 0; row < 50; ++row) {
    for (int16_t column = 0; column < 90; ++column) {
      // Column 3 of row 2 gets 'f' (3 + 2 = 5 after 'a') with attribute 0x12. Neighbouring cells
      // differ in character, so contents put back one cell off show as well as contents not put
      // back.
      putCell(column, row, static_cast<uint8_t>('a' + (column + row) % 26),
              static_cast<uint8_t>(0x10 + row % 7));
    }
  }
}

void SaveTest::TearDown() {
  // The display is a member of the fixture, so it is detached before it is destroyed.
  pc::detachDisplay();
  FreshStateTest::TearDown();
}

ListeningDisplay::ListeningDisplay() {
  // The observer holds this, so it is tied to this very object and not to a copy of it.
  setWaitObserver([this] { screensAtKeys.push_back(screen()); });
}

void ListeningDisplay::bell() {
  HeadlessDisplay::bell();
  uint32_t divisor = pc::timer2Divisor();
  // Adding half the divisor rounds to the nearest hertz: 1200 gives 992, where plain division
  // would cut 991.67 to 991. A divisor of 0 is recorded as 0 instead of dividing by it.
  tones.push_back(divisor == 0 ? 0 : static_cast<int>((1190000 + divisor / 2) / divisor));
}
