// The terminal end to end: the pattern program draws with the screen operations on the emulated
// PC, in a tmux window, and the screen that tmux shows is read back cell by cell.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>

#include "host/cell_output.h"
#include "host/cp437.h"
#include "support/tmux_session.h"

namespace {

const char kPattern[] = SCREEN_PATTERN_BINARY;

TmuxSession::Environment terminal(const std::string& term, const std::string& lang) {
  return {{"TERM", term}, {"LANG", lang}, {"LC_CTYPE", ""}, {"ESCDELAY", ""}};
}

struct Look {
  bool eightColours;
  bool unicode;
};

std::string hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// The differences between the screen and the pattern, at most a few of them.
std::string patternDifferences(const CapturedScreen& screen, Look look) {
  std::string differences;
  int count = 0;
  auto differ = [&](int column, int row, const std::string& what) {
    if (++count <= 8) {
      differences += "(" + std::to_string(column) + "," + std::to_string(row) + ") " + what + "\n";
    }
  };
  auto expectCell = [&](int column, int row, char32_t character, int attribute) {
    const CapturedCell& cell = screen.at(column, row);
    if (cell.character != character) {
      differ(column, row,
             "shows U+" + hex(static_cast<int>(cell.character)) + " for U+" +
                 hex(static_cast<int>(character)));
    }
    int shown = pcAttributeOf(cell, look.eightColours);
    if (shown != attribute) differ(column, row, "in " + hex(shown) + " for " + hex(attribute));
  };
  for (int attribute = 0; attribute < 0x80; ++attribute) {
    std::string number = hex(attribute);
    int column = 5 * (attribute & 15);
    int row = 2 + (attribute >> 4);
    for (int i = 0; i < 5; ++i) {
      expectCell(column + i, row, i < 2 ? static_cast<char32_t>(number[i]) : U' ', attribute);
    }
  }
  // Without Unicode, a cell that only fills is a blank in the colour it shows.
  auto expectGlyph = [&](int column, int row, int byte, int attribute) {
    if (look.unicode) {
      expectCell(column, row, host::kCp437[byte], attribute);
      return;
    }
    host::TextCell shown =
        host::withoutFillGlyph({static_cast<uint8_t>(byte), static_cast<uint8_t>(attribute)});
    expectCell(column, row, static_cast<char32_t>(host::kCp437Ascii[shown.character]),
               shown.attribute);
  };
  for (int glyph = 0; glyph < 256; ++glyph) expectGlyph(glyph & 31, 12 + (glyph >> 5), glyph, 0x07);
  const int frames[3][6] = {
      {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA},  // double
      {0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3},  // single
      {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  // solid
  };
  for (int style = 0; style < 3; ++style) {
    int left = 40 + 14 * style;
    const int* frame = frames[style];
    expectGlyph(left, 12, frame[0], 0x1E);
    expectGlyph(left, 16, frame[1], 0x1E);
    expectGlyph(left + 11, 12, frame[2], 0x1E);
    expectGlyph(left + 11, 16, frame[3], 0x1E);
    expectGlyph(left + 5, 12, frame[4], 0x1E);
    expectGlyph(left + 5, 16, frame[4], 0x1E);
    expectGlyph(left, 14, frame[5], 0x1E);
    expectGlyph(left + 11, 14, frame[5], 0x1E);
    expectCell(left + 5, 14, U' ', 0x30);
    // The shadow keeps the dots beneath and darkens them; it starts one cell in.
    expectCell(left + 1, 17, U'.', 0x06);
    expectCell(left + 12, 13, U'.', 0x06);
    expectCell(left, 17, U'.', 0x4E);
    expectCell(left + 12, 12, U'.', 0x4E);
  }
  if (count > 8) differences += "and " + std::to_string(count - 8) + " more\n";
  return differences;
}

TEST(TerminalEndToEnd, ShowsEveryAttributeFrameAndGlyphInEachTerminalAndLocale) {
  const struct {
    const char* term;
    const char* lang;
    Look look;
    int columns;
    int rows;
  } cases[] = {
      {"tmux-256color", "C.UTF-8", {false, true}, 90, 50},
      {"xterm-256color", "C.UTF-8", {false, true}, 90, 50},
      {"screen", "C.UTF-8", {true, true}, 90, 50},
      {"tmux-256color", "C", {false, false}, 90, 50},
      {"screen", "C", {true, false}, 90, 50},
      {"tmux-256color", "C.UTF-8", {false, true}, 100, 56},  // larger: the rest stays blank
  };
  for (const auto& c : cases) {
    std::string name = std::string(c.term) + " " + c.lang + " " + std::to_string(c.columns);
    TmuxSession session({kPattern}, terminal(c.term, c.lang), c.columns, c.rows);
    ASSERT_TRUE(session.started()) << name;
    ASSERT_TRUE(session.waitForText("KEY ---- ALT -")) << name << "\n" << session.capture(false);
    CapturedScreen screen = session.screen();
    EXPECT_EQ(patternDifferences(screen, c.look), "") << name;
    if (c.columns > 90) {
      EXPECT_EQ(screen.text(90, 2, 10), std::string(10, ' ')) << name;
      EXPECT_EQ(screen.text(0, 52, 90), std::string(90, ' ')) << name;
    }
    EXPECT_EQ(session.query("#{cursor_x},#{cursor_y},#{cursor_flag}"), "4,30,1") << name;
  }
}

TEST(TerminalEndToEnd, KeysOfTheTerminalArriveAsBiosKeys) {
  TmuxSession session({kPattern}, terminal("tmux-256color", "C.UTF-8"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("KEY ---- ALT -")) << session.capture(false);
  // Ctrl+S and Ctrl+Q among them: keys, not the tty's flow control, which would freeze the
  // screen on Ctrl+S until a Ctrl+Q.
  const struct {
    const char* key;
    const char* shown;
  } keys[] = {
      {"z", "2C7A ALT 0"},     {"Z", "2C5A ALT 0"},      {"5", "0635 ALT 0"},
      {"M-a", "1E00 ALT 1"},   {"Escape", "011B ALT 0"}, {"M-x", "2D00 ALT 1"},
      {"M-5", "7C00 ALT 1"},   {"Tab", "0F09 ALT 0"},    {"BTab", "0F00 ALT 0"},
      {"Enter", "1C0D ALT 0"}, {"BSpace", "0E08 ALT 0"}, {"Up", "4800 ALT 0"},
      {"Down", "5000 ALT 0"},  {"Left", "4B00 ALT 0"},   {"Right", "4D00 ALT 0"},
      {"Home", "4700 ALT 0"},  {"End", "4F00 ALT 0"},    {"PPage", "4900 ALT 0"},
      {"NPage", "5100 ALT 0"}, {"F1", "3B00 ALT 0"},     {"F10", "4400 ALT 0"},
      {"M-F", "2100 ALT 1"},   {"Escape", "011B ALT 0"}, {"C-s", "1F13 ALT 0"},
      {"C-q", "1011 ALT 0"},
  };
  for (const auto& key : keys) {
    session.sendKeys({key.key});
    EXPECT_TRUE(session.waitForText(std::string("KEY ") + key.shown))
        << key.key << "\n"
        << session.capture(false).substr(0, 3000);
  }
  session.sendText("\xC3\xA9");  // e acute, 0x82 in code page 437
  EXPECT_TRUE(session.waitForText("KEY 0082 ALT 0"));
  // Each key line was written in the colours the terminal had after the one before: all of
  // them still show as they should.
  CapturedScreen screen = session.screen();
  EXPECT_EQ(patternDifferences(screen, {false, true}), "");
  for (int column = 0; column < 14; ++column) {
    EXPECT_EQ(pcAttributeOf(screen.at(column, 30), false), 0x07) << column;
  }

  session.sendKeys({"h"});
  EXPECT_TRUE(session.waitUntil([&] { return session.query("#{cursor_flag}") == "0"; }));
  session.sendKeys({"q"});
  EXPECT_TRUE(session.waitUntil([&] { return session.programEnded(); }));
  EXPECT_EQ(session.exitStatus(), 0);
  EXPECT_EQ(session.query("#{alternate_on}"), "0");
}

TEST(TerminalEndToEnd, ATooSmallWindowShowsTheMessageUntilItIsLargeEnoughAgain) {
  TmuxSession session({kPattern}, terminal("tmux-256color", "C.UTF-8"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("KEY ---- ALT -")) << session.capture(false);

  session.resize(39, 24);
  ASSERT_TRUE(session.waitForText("TRELVAN needs a terminal of 40 x 12;"))
      << session.capture(false);
  EXPECT_EQ(session.capture(false).find("KEY"), std::string::npos);
  session.sendKeys({"x"});  // the program goes on reading keys meanwhile

  session.resize(90, 50);
  ASSERT_TRUE(session.waitForText("KEY 2D78 ALT 0")) << session.capture(false);
  EXPECT_EQ(patternDifferences(session.screen(), {false, true}), "");
  EXPECT_EQ(session.capture(false).find("TRELVAN needs"), std::string::npos);
}

TEST(TerminalEndToEnd, AHangUpLeavesTheAlternateScreen) {
  TmuxSession session({kPattern}, terminal("tmux-256color", "C.UTF-8"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("KEY ---- ALT -")) << session.capture(false);
  EXPECT_EQ(session.query("#{alternate_on}"), "1");
  kill(session.programPid(), SIGHUP);
  ASSERT_TRUE(session.waitUntil([&] { return session.programEnded(); }));
  EXPECT_EQ(session.endSignal(), SIGHUP);
  EXPECT_EQ(session.query("#{alternate_on}"), "0");
}

TEST(TerminalEndToEnd, AnUnusableTerminalTypeEndsWithStatusTwoAndSaysWhy) {
  const struct {
    const char* term;
    const char* message;
  } cases[] = {
      {"nosuchterm", "unknown terminal type \"nosuchterm\" (TERM)"},
      {"dumb", "the terminal type \"dumb\" (TERM) cannot place the cursor"},
  };
  for (const auto& c : cases) {
    // The program ends at once; the shell keeps the terminal open until its words have been
    // read (a terminal closed straight away may lose them), then ends with its status.
    TmuxSession session({"sh", "-c", "\"$0\"; status=$?; read line; exit $status", kPattern},
                        terminal(c.term, "C.UTF-8"));
    ASSERT_TRUE(session.started()) << c.term;
    EXPECT_TRUE(session.waitForText(c.message)) << c.term << "\n" << session.transcript();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitUntil([&] { return session.programEnded(); })) << c.term;
    EXPECT_EQ(session.exitStatus(), 2) << c.term;
  }
}

}  // namespace
