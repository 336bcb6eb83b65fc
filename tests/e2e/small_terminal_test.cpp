// The tool on terminals smaller than its screen: a view onto the screen that follows the focus,
// with the whole work of a session done in it, and the mouse on a view panned by hand.

#include <filesystem>
#include <string>

#include "e2e/e2e_fixture.h"

namespace {

using SmallTerminal = EndToEndTest;

TEST_F(SmallTerminal, ASessionFromBrowsingToSavingNeedsNoResize) {
  const struct {
    int columns, rows;
    int top;  // the screen's row at the top of the view: the File List's frame whole, if it fits
  } sizes[] = {{80, 24, 0}, {120, 40, 7}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    project_.write("MAIN.C", "#include \"missing.h\"\r\nint main(void) { return 0; }\r\n");
    project_.write("GFX.CPP", "int x;\r\n");
    std::filesystem::remove(project_.pathOf("makefile"));
    std::filesystem::remove(project_.pathOf("DEMO.lnk"));
    onTerminalOf(size.columns, size.rows, "File List");
    ASSERT_TRUE(launch());
    // The view starts at the screen's left edge; below it lies more of the screen.
    int top = size.top;
    ASSERT_TRUE(showing({{2, 10 - top, panelRow("MAIN", '.', "C"), 0x4F},
                         {size.columns < 90 ? 40 : 45, size.rows - 1, "\x1F", 0x70}}));
    keys({"Down"});
    ASSERT_TRUE(showing({{2, 11 - top, panelRow("GFX", '.', "CPP"), 0x4F}}));
    keys({"Enter", "Up", "Enter"});
    ASSERT_TRUE(showing({{20, 10 - top, panelRow("GFX", '.', "CPP"), 0x31},
                         {20, 11 - top, panelRow("MAIN", '.', "C"), 0x17}}));

    keys({"M-n"});  // the name dialog, low on the screen, is brought into view
    ASSERT_TRUE(waitForText("PROJECT NAME INPUT :")) << session_->capture(false);
    text("demo");
    keys({"Enter"});
    ASSERT_TRUE(waitForText("PROJECT NAME : DEMO")) << session_->capture(false);

    keys({"M-s"});
    ASSERT_TRUE(waitForText("missing.h is not found in")) << session_->capture(false);
    keys({"y"});
    ASSERT_TRUE(session_->waitUntil([&] { return project_.exists("DEMO.lnk"); }, kDeadline));
    ASSERT_TRUE(leave());
    std::string makefile = project_.read("makefile");
    EXPECT_NE(makefile.find("PROJ   = DEMO\r\n"), std::string::npos) << makefile;
    EXPECT_NE(makefile.find("main.obj      : main.c \r\n"), std::string::npos) << makefile;
  }
}

// tmux-256color's entry names Ctrl with the cursor keys, and curses reads them; vt100's does
// not, and their bytes are read by the tool itself.
TEST_F(SmallTerminal, CtrlWithTheCursorKeysPansTheViewHalfItsSize) {
  // Which edges of the 80 x 24 view show their marker: top, bottom, left, right. Read as text
  // alone, since without colour the markers look otherwise.
  auto markers = [](const CapturedScreen& screen) {
    std::string edges;
    edges += screen.text(40, 0, 1) == shown("\x1E") ? 'T' : '.';
    edges += screen.text(40, 23, 1) == shown("\x1F") ? 'B' : '.';
    edges += screen.text(0, 12, 1) == shown("\x11") ? 'L' : '.';
    edges += screen.text(79, 12, 1) == shown("\x10") ? 'R' : '.';
    return edges;
  };
  const struct {
    const char* key;
    const char* markers;  // after it
  } steps[] = {
      {"C-Down", "TB.R"},   // the screen's rows 12 to 35
      {"C-Right", "TBL."},  // its columns 10 to 89, as far as it goes
      {"C-Up", ".BL."},
      {"C-Left", ".B.R"},
  };
  for (const char* term : {"tmux-256color", "vt100"}) {
    SCOPED_TRACE(term);
    term_ = term;
    onTerminalOf(80, 24, "File List");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitFor([&](const CapturedScreen& screen) { return markers(screen) == ".B.R"; }))
        << session_->capture(false);
    for (const auto& step : steps) {
      keys({step.key});
      ASSERT_TRUE(waitFor([&](const CapturedScreen& screen) {
        return markers(screen) == step.markers;
      })) << step.key
          << ": " << markers(screen_) << "\n"
          << session_->capture(false);
    }
    ASSERT_TRUE(leave());
  }
}

TEST_F(SmallTerminal, TheMouseActsOnTheScreenCellUnderItInAPannedView) {
  onTerminalOf(80, 24, "File List");
  ASSERT_TRUE(launch());
  ASSERT_TRUE(showing({{40, 23, "\x1F", 0x70}, {79, 12, "\x10", 0x70}}));
  keys({"C-Down"});  // half the view down: the screen's row 12 at the top
  ASSERT_TRUE(showing({{40, 0, "\x1E", 0x70}, {2, 0, panelRow("", ' ', ""), 0x60}}));
  // BUILD MODE lies on the screen's row 17, the view's row 5.
  ASSERT_TRUE(waitForText("BUILD MODE"));
  int debugAttribute = pcAttributeOf(session_->screen().at(55, 5), false);
  ASSERT_TRUE(debugAttribute == 0x1F || debugAttribute == 0x17) << session_->capture(false);
  click(45, 5);
  ASSERT_TRUE(showing({{55, 5, "DEBUG", debugAttribute == 0x1F ? 0x17 : 0x1F}}));

  click(40, 0);  // the top marker pans back up
  ASSERT_TRUE(waitFor([](const CapturedScreen& screen) {
    return screen.text(20, 1, 17) == "PSX C/C++ TRELVAN";
  })) << session_->capture(false);
  text("\033[<69;10;10M");  // the wheel with Shift: three rows down
  ASSERT_TRUE(showing({{40, 0, "\x1E", 0x70}}));
  // The sideways wheel pans six columns a notch, as far as the screen goes: the Program List's
  // title (the screen's cell 20, 9) on the view's column 14, then 10.
  text("\033[<67;10;10M");
  ASSERT_TRUE(showing({{0, 12, "\x11", 0x70}, {79, 12, "\x10", 0x70}}));
  ASSERT_TRUE(waitFor([](const CapturedScreen& screen) {
    return screen.text(14, 6, 12) == "Program List";
  })) << session_->capture(false);
  text("\033[<67;10;10M");
  ASSERT_TRUE(waitFor([](const CapturedScreen& screen) {
    return screen.text(10, 6, 12) == "Program List" && screen.text(79, 12, 1) != shown("\x10");
  })) << session_->capture(false);
  text("\033[<66;10;10M\033[<66;10;10M");
  ASSERT_TRUE(showing({{79, 12, "\x10", 0x70}}));
  ASSERT_TRUE(waitFor([](const CapturedScreen& screen) {
    return screen.text(20, 6, 12) == "Program List" && screen.text(0, 12, 1) != shown("\x11");
  })) << session_->capture(false);

  // Panned away from the File List's cursor, then resized: the view is placed on it at once,
  // with the list's title.
  keys({"C-Down", "C-Down", "C-Down"});
  ASSERT_TRUE(waitForText("MAKE RESULT FILE"));
  session_->resize(40, 12);
  ASSERT_TRUE(showing({{2, 0, "File ", 0x70}, {2, 1, panelRow("", ' ', ""), 0x60}}));
  EXPECT_TRUE(leave());
}

}  // namespace
