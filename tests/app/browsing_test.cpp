// Browsing on the emulated PC when the directories change under the tool, or cannot be listed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "browser/list_panels.h"
#include "support/child_process.h"
#include "support/pc_probe.h"
#include "support/screen_text.h"

namespace {

constexpr uint32_t kTimerClock = 1190000;

using Names = std::vector<std::string>;

Names directoryBoxNames() {
  Names names;
  for (int16_t i = 0; i < fileListState.currentDirectoryInfo.dirAndDriveCount; ++i) {
    names.push_back(directoryBoxRow(i)->name.c_str());
  }
  return names;
}

using BrowsingTest = AppTest;

TEST_F(BrowsingTest, AltFEndedWithEscShowsTheSpecInForce) {
  dir_.write("MAIN.C", "");
  ASSERT_TRUE(start());
  alt('f');
  type("*.asm");
  press(host::kKeyEscape);
  run();
  EXPECT_EQ(fileListState.fileSpec, "*.c;*.cpp;*.asm;*.lib");
  EXPECT_TRUE(rowTextIs(15, 5, "*.c;*.cpp;*.asm;*.lib" + std::string(49, ' ') + "]"));
  EXPECT_TRUE(rowAttributesAre(15, 5, 70, 0x70));
}

// Another program removes a directory; a new file spec reads the Directory Box again, so that
// Enter enters the directory that is highlighted.
TEST_F(BrowsingTest, TheDirectoryBoxIsReadAgainWithTheFileList) {
  struct Case {
    const char* what;
    bool preset;  // Alt+1, else Alt+F accepted as it stands
  };
  const Case cases[] = {{"Alt+F", false}, {"Alt+1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"AAA", "BBB", "CCC"}) dir_.makeDirectory(name);
    dir_.write("BIN/trpsx.ini", "alt-1 = *.c\r\n");
    ASSERT_TRUE(start());
    alt('d');
    press(host::kKeyDown);  // on BBB
    thenCheck([&] { std::filesystem::remove(dir_.pathOf("BBB")); });
    if (c.preset) {
      alt('1');
    } else {
      alt('f');
      press(host::kKeyEnter);
    }
    thenCheck([&] {
      EXPECT_EQ(directoryBoxNames(), (Names{"AAA", "BIN", "CCC", "[- A -]", "[- B -]", "[- C -]",
                                            "[- D -]", "[- E -]"}));
      EXPECT_EQ(listPanelState.directoryBox.itemCount, 8);
      EXPECT_TRUE(rowTextIs(20, 41, " BIN          "));
    });
    press(host::kKeyDown);
    press(host::kKeyDown);  // on CCC
    press(host::kKeyEnter);
    thenCheck([&] { EXPECT_EQ(currentDirectory(), "C:\\CCC"); });
    run();
    std::filesystem::remove_all(dir_.pathOf("AAA"));
    std::filesystem::remove_all(dir_.pathOf("CCC"));
  }
}

// The current directory disappears while it is shown: the next scan falls back to the nearest
// directory above it, and ".." and the drives lead somewhere again.
TEST_F(BrowsingTest, AVanishedCurrentDirectoryFallsBackToTheNearestOneAbove) {
  struct Case {
    const char* removed;
    const char* fallback;
    int16_t files;
  };
  const Case cases[] = {
      {"A/B/C", "C:\\A\\B", 1},  // Y.C
      {"A", "C:\\", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    dir_.makeDirectory("A/B/C");
    dir_.write("A/B/C/X.C", "");
    dir_.write("A/B/Y.C", "");
    ASSERT_TRUE(start("A/B/C"));
    thenCheck([&] { std::filesystem::remove_all(dir_.pathOf(c.removed)); });
    alt('f');
    press(host::kKeyEnter);
    thenCheck([&] {
      EXPECT_EQ(currentDirectory(), c.fallback);
      EXPECT_EQ(std::string(fileListState.currentDirectoryInfo.currentDirectory.c_str()),
                c.fallback);
      EXPECT_EQ(listPanelState.fileList.itemCount, c.files);
    });
    run();
    std::filesystem::remove_all(dir_.pathOf("A"));
  }
}

TEST_F(BrowsingTest, ADirectoryRemovedAfterTheScanIsNotEntered) {
  dir_.makeDirectory("GONE");
  dir_.write("MAIN.C", "");
  ASSERT_TRUE(start());
  alt('d');
  thenCheck([&] { std::filesystem::remove(dir_.pathOf("GONE")); });
  press(host::kKeyEnter);
  thenCheck([&] { EXPECT_EQ(currentDirectory(), "C:\\"); });
  run();
  EXPECT_EQ(display.bellCount(), 1) << "a short low tone";
  EXPECT_EQ(pc::timer2Divisor(), kTimerClock / 300);
}

// Root is not held back by permissions: the tool runs as an unprivileged user in a child.
TEST_F(BrowsingTest, ADirectoryThatCannotBeListedIsNotEntered) {
  dir_.makeDirectory("LOCKED");
  dir_.write("LOCKED/INSIDE.C", "");
  dir_.write("MAIN.C", "");
  chmod(dir_.path().c_str(), 0755);
  chmod(dir_.pathOf("LOCKED").c_str(), 0311);  // may be entered, not listed
  int status = runAsUnprivilegedUser([this] {
    if (!start()) return 10;
    alt('d');
    press(host::kKeyEnter);  // LOCKED, the first row
    std::string after;
    int16_t files = -1;
    thenCheck([&] {
      after = currentDirectory();
      files = listPanelState.fileList.itemCount;
    });
    run();
    if (after != "C:\\") return 11;
    if (display.bellCount() != 1 || pc::timer2Divisor() != kTimerClock / 300) return 12;
    if (files != 1) return 13;  // still the root's MAIN.C
    return 0;
  });
  chmod(dir_.pathOf("LOCKED").c_str(), 0700);
  chmod(dir_.path().c_str(), 0700);
  EXPECT_EQ(status, 0) << "10: no start, 11: entered, 12: no tone, 13: another listing";
}

}  // namespace
