// The tool without colours (NO_COLOR, a terminal without them): the main screen and a window
// compared with golden captures of their characters and of how each cell stands out; and the
// keys such a terminal type does not know.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"

namespace {

using NoColour = EndToEndTest;

// How a cell stands out: . plain, b bold, r reverse, u underlined, R and U bold with them, and c
// for a cell with any colour.
char styleOf(const CapturedCell& cell) {
  if (cell.foreground >= 0 || cell.background >= 0) return 'c';
  if (cell.reverse) return cell.bold ? 'R' : 'r';
  if (cell.underline) return cell.bold ? 'U' : 'u';
  return cell.bold ? 'b' : '.';
}

// The rows of text, a blank line, then the rows of styles.
std::string goldenForm(const CapturedScreen& screen) {
  std::string text;
  std::string styles;
  for (int row = 0; row < screen.rows; ++row) {
    text += screen.text(0, row, screen.columns) + "\n";
    for (int column = 0; column < screen.columns; ++column) {
      styles += styleOf(screen.at(column, row));
    }
    styles += "\n";
  }
  return text + "\n" + styles;
}

std::string goldenPath(const std::string& name) {
  return std::string(TRELVAN_SOURCE_DIR) + "/tests/e2e/golden/" + name;
}

// TRELVAN_UPDATE_GOLDEN=1 writes the capture as the new golden file instead.
::testing::AssertionResult matchesGolden(const std::string& capture, const std::string& name) {
  if (const char* update = std::getenv("TRELVAN_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(goldenPath(name), std::ios::binary) << capture;
  }
  std::ifstream file(goldenPath(name), std::ios::binary);
  if (!file) return ::testing::AssertionFailure() << goldenPath(name) << " cannot be read";
  std::stringstream golden;
  golden << file.rdbuf();
  if (golden.str() == capture) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen differs from " << name << ":\n" << capture;
}

TEST_F(NoColour, TheScreenTellsWithoutColourWhatColourTold) {
  const struct {
    const char* term;
    const char* noColour;
    std::vector<std::string> keys;  // after Enter has put MAIN.C into the Program List
    const char* shows;              // once the keys have been read
    const char* golden;
  } cases[] = {
      {"tmux-256color", "1", {}, "TOTAL   : 1", "main_screen_without_colour.txt"},
      {"vt100", "", {}, "TOTAL   : 1", "main_screen_without_colour.txt"},  // the same screen
      // A window over the page, told by its frame; its field and its text still read.
      {"vt100", "", {"M-n"}, "PROJECT NAME INPUT", "name_dialog_without_colour.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.golden);
    project_.write("MAIN.C", "int main(void) { return 0; }\r\n");
    project_.write("GFX.CPP", "int x;\r\n");
    term_ = c.term;
    noColour_ = c.noColour;
    ASSERT_TRUE(launch());
    keys({"Enter"});  // MAIN.C into the Program List; the cursor moves down to GFX.CPP
    ASSERT_TRUE(waitForText("TOTAL   : 1"));
    if (!c.keys.empty()) keys(c.keys);
    ASSERT_TRUE(waitForText(c.shows));
    // Wait until the screen stands still: two captures alike.
    std::string last;
    ASSERT_TRUE(session_->waitUntil(
        [&] {
          std::string now = goldenForm(session_->screen());
          bool still = now == last;
          last = now;
          return still;
        },
        kDeadline));
    EXPECT_TRUE(matchesGolden(last, c.golden));
    if (!c.keys.empty()) {
      keys({"Escape"});
      ASSERT_TRUE(session_->waitUntil(
          [&] { return session_->capture(false).find(c.shows) == std::string::npos; }, kDeadline));
    }
    ASSERT_TRUE(leave());
  }
}

// A terminal type whose entry lacks a key (vt100 has no Ctrl+Up) leaves curses the sequence that
// the terminal sends for it: read whole, none of its bytes typed. Ctrl with a cursor key pans
// (a whole screen, here: nothing moves), Ctrl+PgUp is dropped.
TEST_F(NoColour, AKeyThatTheTerminalTypeDoesNotKnowTypesNothing) {
  term_ = "vt100";
  ASSERT_TRUE(launch());
  keys({"M-f", "C-Up", "C-Right", "C-PageUp"});
  text("x");
  ASSERT_TRUE(session_->waitUntil(
      [&] {
        std::string plain = session_->capture(false);
        return plain.find("File Spec : [") != std::string::npos &&
               plain.find("File Spec : [*.c") == std::string::npos;
      },
      kDeadline));
  EXPECT_NE(session_->capture(false).find("File Spec : [X "), std::string::npos)
      << session_->capture(false);
  // Esc then Alt+X within the escape delay would read as Alt+Esc and a plain x: the field
  // closes first.
  keys({"Escape"});
  ASSERT_TRUE(waitForText("File Spec : [*.c"));
  ASSERT_TRUE(leave());
}

}  // namespace
