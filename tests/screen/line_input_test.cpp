/*
 * Feeds queued keys to editLine and checks its result, the text it stores and the cells it draws.
 * The keys have to be queued before the call, since editLine returns only when a key ends the
 * input. What the field looks like in between is read by a wait observer, which runs while the
 * input waits for a key. The text passed in serves both as the proposal and as the place for the
 * result, so a case that ends with Esc expects it unchanged.
 */
#include "screen/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/bios_keys.h"
#include "platform/fixed_text.h"
#include "screen/colour_text.h"
#include "support/emulated_pc.h"
#include "support/pc_probe.h"
#include "support/screen_text.h"

namespace {

// 21 characters long, which is where the 21 and 22 in the checks of the first display come from.
const char kFileSpec[] = "*.c;*.cpp;*.asm;*.lib";

// A key script item: text typed as it stands, or one BIOS key word.
struct Key {
  // An empty text marks the item as a key word, so a typed item needs at least one character.
  std::string text;
  uint16_t biosKey = 0;
  Key(const char* typed) : text(typed) {}  // NOLINT: scripts read like the keys typed
  Key(uint16_t key) : biosKey(key) {}      // NOLINT
};

// Gives one attribute repeated in the form of screenAttributes: a count of 2 and 0x0F make "0f
// 0f".
std::string screenAttributesOf(int count, uint8_t attribute) {
  std::string text;
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02x", attribute);
  for (int i = 0; i < count; ++i) text += (i > 0 ? " " : "") + std::string(hex);
  return text;
}

using LineInputTest = WorkingScreenTest;

TEST_F(LineInputTest, KeysEditTheTextAndEndTheInput) {
  struct Case {
    const char* name;
    const char* proposed;
    // Limits the characters as well as the cells. With 19, the letters a to s fill the field, and
    // the z after them is read, ends the input and is dropped.
    int16_t width;
    std::vector<Key> keys;
    int16_t result;
    const char* stored;
  };
  const Case cases[] = {
      {"typing replaces a proposed text", kFileSpec, 69, {"d\r"}, Choose, "D"},
      {"Backspace first shortens the proposed text",
       kFileSpec,
       69,
       {"\bx\r"},
       Choose,
       "*.c;*.cpp;*.asm;*.liX"},
      {"a key without ASCII first keeps the proposed text",
       kFileSpec,
       69,
       {host::kKeyUp, "h\r"},
       Choose,
       "*.c;*.cpp;*.asm;*.libH"},
      {"Enter first stores the proposed text", kFileSpec, 69, {"\r"}, Choose, kFileSpec},
      {"Tab stores and moves on", kFileSpec, 69, {"ab\t"}, NextPanel, "AB"},
      {"Esc first stores nothing", kFileSpec, 69, {"\x1b"}, Escape, kFileSpec},
      {"Esc after typing stores nothing", "OLD", 19, {"new\x1b"}, Escape, "OLD"},
      {"a full field ends on the next key, which is not added",
       "",
       19,
       {"abcdefghijklmnopqrsz"},
       Choose,
       "ABCDEFGHIJKLMNOPQRS"},
      {"a full field ends even on a key without ASCII",
       "",
       3,
       {"abc", host::kKeyDown},
       Choose,
       "ABC"},
      {"only a to z change case", "", 19, {"a1.;*\\:~-_z\r"}, Choose, "A1.;*\\:~-_Z"},
      {"Backspace on an empty text does nothing", "", 19, {"\b\bq\b\r"}, Choose, ""},
      {"control codes, 0 and 127 are ignored",
       "",
       19,
       {"\x01", host::kKeyF1, "\x7f", host::kKeyDelete, "q\r"},
       Choose,
       "Q"},
      {"a back-quote is stored as typed", "", 19, {"a`4fb\r"}, Choose, "A`4FB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Key& key : c.keys) {
      // Text and key words go into the same queue in script order, so a cursor key can stand
      // between typed characters.
      if (key.text.empty()) {
        display.queueKey(key.biosKey);
      } else {
        display.queueText(key.text);
      }
    }
    // Larger than the widest field in the table, so it is the width and not the storage that ends
    // a full field.
    FixedText<128> text(c.proposed);
    EXPECT_EQ(editLine(15, 5, c.width, 0x70, text), c.result);
    EXPECT_STREQ(text.c_str(), c.stored);
    EXPECT_EQ(display.keysLeft(), 0u) << "every key was read, none more";
  }
}

TEST_F(LineInputTest, AProposedTextShowsAsItStandsUntilTheFirstKey) {
  std::vector<std::string> seen;
  display.setWaitObserver([&] {
    // The observer runs at later waits too, when the field has already changed; only the first
    // look counts.
    if (!seen.empty()) return;
    seen.push_back(screenText(15, 5, 22));
    seen.push_back(screenAttributes(15, 5, 22));
    pc::VisiblePage page = pc::visiblePage();
    EXPECT_EQ(page.cursorColumn, 15 + 21);
    EXPECT_EQ(page.cursorRow, 5);
  });
  display.queueText("d");
  display.queueKey(host::kKeyEnter);
  FixedText<70> fileSpec(kFileSpec);
  editLine(15, 5, 69, 0x70, fileSpec);

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::string(kFileSpec) + " ");
  // The proposal appears in 0F, not in the field's 0x70, and the cell behind it is still
  // untouched. The first key then draws all 69 cells in 0x70.
  EXPECT_EQ(seen[1], screenAttributesOf(21, 0x0F) + " 07");
  EXPECT_TRUE(rowTextIs(15, 5, "D" + std::string(68, ' ')));
  EXPECT_TRUE(rowAttributesAre(15, 5, 69, 0x70));
  // The field covers columns 15 to 83, so 84 is the first cell past it.
  EXPECT_EQ(screenAttributes(84, 5, 1), "07") << "the field is 69 cells wide";
  EXPECT_EQ(pc::visiblePage().cursorColumn, 16);
}

TEST_F(LineInputTest, AnEmptyTextShowsTheWholeFieldAtOnce) {
  // Set inside the observer and checked at the end; without it the test would pass even if the
  // observer never ran.
  bool checked = false;
  display.setWaitObserver([&] {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(rowTextIs(28, 26, std::string(19, ' ')));
    EXPECT_TRUE(rowAttributesAre(28, 26, 19, 0x0F));
    EXPECT_EQ(pc::visiblePage().cursorColumn, 28);
    EXPECT_EQ(pc::visiblePage().cursorRow, 26);
  });
  display.queueText("ab\r");
  FixedText<20> name;
  editLine(28, 26, 19, 0x0F, name);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(rowTextIs(28, 26, "AB" + std::string(17, ' ')));
  EXPECT_EQ(pc::visiblePage().cursorColumn, 30) << "left where the next character goes";
}

// What the field shows: every cell of the field's width and none past it, texts as typed.
TEST_F(LineInputTest, TheFieldIsDrawnOverItsWidthOnly) {
  struct Case {
    const char* name;
    const char* proposed;
    std::vector<Key> keys;
    // 19 cells of the field and the two behind it, which must keep their '#'.
    std::string beforeKey;  // the 21 cells from the field's column before the first key
    std::string shown;      // the same cells when the input has ended
  };
  // 35 characters, so Backspace leaves 34, still more than the field shows, and the 19 visible
  // cells stay the same.
  const std::string long35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
  const std::string before19 = "ABCDEFGHIJKLMNOPQRS";
  const Case cases[] = {
      {"a long proposed text shows its first cells",
       long35.c_str(),
       {"\r"},
       before19 + "##",
       before19 + "##"},
      {"Backspace first redraws the whole field",
       long35.c_str(),
       {"\b\r"},
       before19 + "##",
       before19 + "##"},
      {"Backspace first takes the last character away",
       "NAME.MAK",
       {"\b\r"},
       "NAME.MAK#############",
       "NAME.MA" + std::string(12, ' ') + "##"},
      {"a typed back-quote is drawn as it is",
       "",
       {"a`4fb\r"},
       std::string(19, ' ') + "##",
       "A`4FB" + std::string(14, ' ') + "##"},
      {"a proposed back-quote too",
       "B`4F.C",
       {"\r"},
       "B`4F.C###############",
       "B`4F.C" + std::string(13, ' ') + "##"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fills the row with a character and an attribute the field does not use, so that cells left
    // alone can be told from cells drawn blank.
    hRun(0, 26, 90, '#', 0x17);
    std::string beforeKey;
    display.setWaitObserver([&] {
      if (beforeKey.empty()) beforeKey = screenText(28, 26, 21);
    });
    for (const Key& key : c.keys) display.queueText(key.text);
    FixedText<40> name(c.proposed);
    editLine(28, 26, 19, 0x70, name);
    // The observer refers to beforeKey, which ends with this pass of the loop, so it is taken out
    // before then.
    display.setWaitObserver(nullptr);
    EXPECT_EQ(beforeKey, c.beforeKey);
    EXPECT_EQ(screenText(28, 26, 21), c.shown);
    EXPECT_TRUE(rowAttributesAre(28, 26, 19, 0x70)) << screenAttributes(28, 26, 21);
    EXPECT_EQ(screenAttributes(47, 26, 1), "17") << "nothing drawn past the field";
    EXPECT_LE(pc::visiblePage().cursorColumn, 28 + 19);
  }
}

TEST_F(LineInputTest, ACallersTextSmallerThanTheFieldIsNeverOverrun) {
  // Two char arrays lie next to each other without padding, so a write past text would change
  // guard.
  struct Guarded {
    char text[5];
    char guard[4];
  } storage = {"", "\x55\x55\x55"};
  display.queueText("abcdefgh");
  // Five bytes hold four characters and the terminating zero. The keys a to d fill them, e ends
  // the input unstored, and f, g and h stay in the queue.
  int16_t result = editLine(28, 26, 19, 0x0F, TextSpan(storage.text, sizeof storage.text));
  EXPECT_EQ(result, Choose) << "the field is full when the text is";
  EXPECT_STREQ(storage.text, "ABCD");
  EXPECT_STREQ(storage.guard, "\x55\x55\x55");
  EXPECT_EQ(display.keysLeft(), 3u);
}

// While it is edited the field is what the user works in; after it, what was before.
TEST_F(LineInputTest, TheFieldIsTheRegionOfInterestWhileItIsEdited) {
  setFocusBelowWindows({1, 9, 16, 38});
  FixedText<80> text;
  pc::Region during{};
  // Overwritten at each wait, so it ends up with the region of the last wait before editLine
  // returns.
  display.setWaitObserver([&] { during = pc::regionOfInterest(); });
  display.queueText("a\r");
  editLine(15, 5, 69, 0x70, text);
  EXPECT_EQ(during, (pc::Region{15, 5, 69, 1}));
  EXPECT_EQ(pc::regionOfInterest(), (pc::Region{1, 9, 16, 38}));
}

}  // namespace
