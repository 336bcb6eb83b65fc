// What the screen shows of data: names, values and proposed texts drawn as they are, each in its
// own cells, and every screen part in its own colours and frame whatever was drawn before.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "project/program_list_operations.h"
#include "support/screen_text.h"

namespace {

// Runs the program once per table row and compares character cells and colour attributes with the
// expected ones. A row supplies host files, keys and the cells to look at. The files are written
// before start(), then the keys, the check and a closing Esc are lined up in that order ahead of
// run(). Expected texts carry their padding, since their length also sets how many cells have
// their attribute compared.
struct Cells {
  int column;
  int row;
  std::string text;
  uint8_t attribute;
};

struct Key {
  char alt = 0;       // Alt with this key, or
  uint16_t bios = 0;  // this BIOS key
};

Key altKey(char key) { return Key{key, 0}; }
Key biosKey(uint16_t key) { return Key{0, key}; }

std::string blanks(int count) { return std::string(count, ' '); }

class ShownDataTest : public AppTest {
 protected:
  // A nonzero alt wins over bios, so a Key should set just one of the two, as altKey and biosKey
  // do.
  void queue(const Key& key) {
    if (key.alt != 0) {
      alt(key.alt);
    } else {
      press(key.bios);
    }
  }
};

// Longer than every field it is shown in, so each expectation holds a cut prefix: 30 characters
// plus 2 blanks in a 32-cell view field, or 19 in the dialog, filling columns 28 to 46 with blanks
// from 47 on.
const std::string kLongName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";  // 35

TEST_F(ShownDataTest, DataIsDrawnAsItIsInsideItsCells) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // host name, content
    std::vector<Key> keys;
    std::vector<Cells> shown;  // checked after the keys, before Alt+X
  };
  const std::string ini = "BIN/trpsx.ini";
  const Case cases[] = {
      {"a back-quote in a file name",
       {{"B`4F.C", ""}, {"LONGNAME.CPP", ""}},
       {},
       {{2, 10, " B`4F    .C   ", 0x4F}, {2, 11, " LONGNAME.CPP ", 0x60}}},
      {"a back-quote in a Program List entry",
       {{"B`4F.C", ""}},
       {biosKey(host::kKeyEnter)},
       {{20, 10, " B`4F    .C   ", 0x31}}},
      {"a back-quote in a directory name",
       {{"D`1F/X.C", ""}},
       {},
       {{20, 40, " D`1F" + blanks(9), 0x31}}},
      {"settings values from the configuration, cut to the view",
       {{ini, "projectname = " + kLongName + "\r\nc_compiler = cc`4Fpsx\r\nmakefilename = " +
                  kLongName + "\r\nasm_compiler = " + kLongName + kLongName + "\r\n"}},
       {},
       {{55, 11, kLongName.substr(0, 30) + "  ", 0x17},
        {55, 19, "cc`4Fpsx" + blanks(24), 0x17},
        {55, 21, kLongName.substr(0, 30) + "  ", 0x17},
        {55, 22, blanks(32), 0x17},
        {58, 27, kLongName.substr(0, 23) + blanks(6), 0x17}}},
      {"a long project name proposed in its dialog",
       {{ini, "projectname = " + kLongName + "\r\n"}},
       {altKey('n')},
       {{28, 26, kLongName.substr(0, 19), 0x0F}, {47, 26, blanks(12), 0x70}}},
      {"the dialog abandoned leaves the view as it was",
       {{ini, "projectname = " + kLongName + "\r\n"}},
       {altKey('n'), biosKey(host::kKeyEscape)},
       {{55, 11, kLongName.substr(0, 30) + "  ", 0x17}, {47, 26, blanks(20), 0x17}}},
      {"Alt+I after the about box",
       {},
       {biosKey(host::kKeyF10), biosKey(host::kKeyEnter), altKey('i')},
       {{40, 30, "MAKE RESULT FILE : no", 0x17}}},
      {"a name dialog after the about box",
       {},
       {biosKey(host::kKeyF10), biosKey(host::kKeyEnter), altKey('n')},
       {{20, 23, "\xDA" + std::string(38, '\xC4') + "\xBF", 0x70}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a configuration file written for one row would still be there when the next
    // row starts.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove_all(entry.path());
    }
    for (const auto& file : c.files) dir_.write(file.first, file.second);
    // A failed start ends the whole test, so later rows do not run.
    ASSERT_TRUE(start());
    for (const Key& key : c.keys) queue(key);
    // The lambda holds c by reference, so it must run within this iteration.
    thenCheck([&] {
      for (const Cells& cells : c.shown) {
        SCOPED_TRACE("at (" + std::to_string(cells.column) + ", " + std::to_string(cells.row) +
                     ")");
        EXPECT_TRUE(rowTextIs(cells.column, cells.row, cells.text));
        EXPECT_TRUE(rowAttributesAre(cells.column, cells.row, static_cast<int>(cells.text.size()),
                                     cells.attribute));
      }
    });
    // A dialog still open takes Esc; an Esc in the main loop does nothing.
    press(host::kKeyEscape);
    run();
    // All rows share one fixture object, with no SetUp or TearDown between them, so the lists are
    // emptied by hand before the next start().
    releaseFileList();
    clearList();
  }
}

}  // namespace
