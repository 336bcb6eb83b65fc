// The terminal on a real pseudo-terminal: what it refuses, what it writes, the keys it reads,
// and how it gives the terminal back.

#include "host/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/pty_process.h"

namespace {

using host::KeyWait;

PtyProcess::Environment environment(const std::string& term, const std::string& lang = "C.UTF-8",
                                    const std::string& mouse = "") {
  return {{"TERM", term},   {"LANG", lang},   {"LC_ALL", ""},
          {"LC_CTYPE", ""}, {"ESCDELAY", ""}, {"TRELVAN_MOUSE", mouse}};
}

constexpr char kMouseOn[] = "\033[?1000h\033[?1002h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool shellModes(const termios& modes) {
  return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0 &&
         (modes.c_lflag & ISIG) != 0;
}

// The child of most tests: opens the terminal, shows a page with MARK at its top left, and
// reports every key and mouse event until q. Key c changes one cell, key s presents the same page
// again, key b rings the bell.
int showPageAndReportKeys(int reportFd) {
  std::string error;
  std::unique_ptr<host::Display> display = host::openTerminal(error);
  if (!display) {
    report(reportFd, "error: " + error + "\n");
    return 1;
  }
  std::vector<host::TextCell> page(90 * 50);
  for (int i = 0; i < 4; ++i) page[static_cast<std::size_t>(i)].character = "MARK"[i];
  display->present(page.data(), 90, 50, -1, -1, {});
  report(reportFd, "open\n");
  int count = 0;
  for (;;) {
    host::KeyPress key;
    KeyWait wait = display->waitKey(-1, key);
    if (wait == KeyWait::kEndOfInput) {
      report(reportFd, "end of input\n");
      return 0;
    }
    char line[40];
    if (wait == KeyWait::kMouse) {
      host::MouseEvent event;
      while (display->takeMouseEvent(event)) {
        std::snprintf(line, sizeof line, "mouse %d %d %d %d %d\n", static_cast<int>(event.kind),
                      event.button, event.wheel, event.column, event.row);
        report(reportFd, line);
      }
    }
    if (wait != KeyWait::kKey) continue;
    std::snprintf(line, sizeof line, "key %d %04X %d\n", ++count, key.biosKey, key.alt ? 1 : 0);
    report(reportFd, line);
    if (key.biosKey == 0x1071) return 0;  // q
    if (key.biosKey == 0x3062) {          // b
      display->bell();
      report(reportFd, "rang\n");
    }
    if (key.biosKey == 0x2E63) page[20 * 90 + 40].character = 'Z';  // c
    if (key.biosKey == 0x2E63 || key.biosKey == 0x1F73) {
      display->present(page.data(), 90, 50, -1, -1, {});
      report(reportFd, "presented\n");
    }
  }
}

TEST(Terminal, RefusesWhatCannotShowAFullScreenAndLeavesItUntouched) {
  const struct {
    const char* term;
    bool inputIsTerminal;
    const char* message;
  } cases[] = {
      {"nosuchterm", true, "unknown terminal type \"nosuchterm\" (TERM)"},
      {"dumb", true, "the terminal type \"dumb\" (TERM) cannot place the cursor"},
      {"", true, "TERM is not set"},
      {"screen", false, "standard input and output must be a terminal"},
  };
  for (const auto& c : cases) {
    bool inputIsTerminal = c.inputIsTerminal;
    PtyProcess child(90, 50, environment(c.term), [inputIsTerminal](int reportFd) {
      if (!inputIsTerminal) dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
      termios before;
      tcgetattr(STDOUT_FILENO, &before);
      std::string error;
      bool opened = host::openTerminal(error) != nullptr;
      termios after;
      tcgetattr(STDOUT_FILENO, &after);
      report(reportFd, error + (sameModes(before, after) ? " [modes kept]" : " [modes changed]"));
      return opened ? 1 : 0;
    });
    int status = -1;
    ASSERT_TRUE(child.waitForExit(status)) << c.term;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.term;
    EXPECT_NE(child.reports().find(c.message), std::string::npos) << child.reports();
    EXPECT_NE(child.reports().find("[modes kept]"), std::string::npos) << c.term;
    EXPECT_EQ(child.screenBytes(), "") << c.term;
  }
}

TEST(Terminal, TakesTheWholeScreenAndGivesItBack) {
  const struct {
    const char* term;
    bool metaSendsEscape;
    const char* trelvanMouse;
    bool mouse;
    const char* erase;  // the terminal's clear
  } cases[] = {{"screen", false, "", true, "\033[H\033[J"},
               {"xterm", true, "1", true, "\033[H\033[2J"},
               {"tmux-256color", false, "", true, "\033[H\033[J"},
               {"screen", false, "0", false, "\033[H\033[J"}};
  for (const auto& c : cases) {
    PtyProcess child(90, 50, environment(c.term, "C.UTF-8", c.trelvanMouse), showPageAndReportKeys);
    ASSERT_TRUE(child.waitForReport("open\n")) << c.term << ": " << child.reports();
    std::string opening = child.screenBytes();
    EXPECT_NE(opening.find("\033[?1049h"), std::string::npos) << c.term;
    EXPECT_NE(opening.find("MARK"), std::string::npos) << c.term;
    EXPECT_EQ(opening.find("\033[?1036s\033[?1036h") != std::string::npos, c.metaSendsEscape)
        << c.term;
    EXPECT_EQ(opening.find(kMouseOn) != std::string::npos, c.mouse) << c.term;
    EXPECT_FALSE(shellModes(child.modes())) << c.term;

    child.type("q");
    int status = -1;
    ASSERT_TRUE(child.waitForExit(status)) << c.term;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.term;
    std::string closing = child.screenBytes().substr(opening.size());
    std::size_t leave = closing.find("\033[?1049l");
    EXPECT_NE(leave, std::string::npos) << c.term;
    // The page left its colours set: they are put back, and the hidden cursor shown, before the
    // terminal is given back.
    EXPECT_LT(closing.find("\033[39;49m"), leave) << c.term;
    EXPECT_LT(closing.find("\033[?25h"), leave) << c.term;
    // The alternate screen is left empty, in the terminal's own colours: tmux keeps rows of a
    // full one on the shell's screen when its size changed meanwhile.
    EXPECT_LT(closing.find("\033[39;49m"), closing.find(c.erase)) << c.term;
    EXPECT_LT(closing.find(c.erase), leave) << c.term;
    EXPECT_EQ(closing.find("\033[?1036r") != std::string::npos, c.metaSendsEscape) << c.term;
    if (c.mouse) {
      EXPECT_LT(closing.find(kMouseOff), leave) << c.term;
    } else {
      EXPECT_EQ(closing.find(kMouseOff), std::string::npos) << c.term;
    }
    EXPECT_TRUE(shellModes(child.modes())) << c.term;
  }
}

TEST(Terminal, ReadsKeysAsTheBiosReportsThem) {
  PtyProcess child(90, 50, environment("screen"), showPageAndReportKeys);
  ASSERT_TRUE(child.waitForReport("open\n")) << child.reports();
  // Each waits for its report before the next is typed, so that the ESC prefixes never run
  // into one another.
  const struct {
    const char* typed;
    const char* reported;
  } keys[] = {
      {"a", "1E61 0"},
      {"\033a", "1E00 1"},
      {"\033x", "2D00 1"},
      {"\033", "011B 0"},
      {"\033"
       "3",
       "7A00 1"},
      {"\033OA", "4800 0"},
      {"\033[Z", "0F00 0"},
      {"\033OP", "3B00 0"},
      {"\t", "0F09 0"},
      {"\r", "1C0D 0"},
      {"\x7F", "0E08 0"},
      {"\x08", "0E08 0"},
      {"\xC3\xA9", "0082 0"},
      {"\033", "011B 0"},
      {"M", "324D 0"},
  };
  int count = 0;
  for (const auto& key : keys) {
    child.type(key.typed);
    std::string expected = "key " + std::to_string(++count) + " " + key.reported + "\n";
    ASSERT_TRUE(child.waitForReport(expected)) << "typed " << key.typed << "\n" << child.reports();
  }
  child.type("q");
  int status = -1;
  EXPECT_TRUE(child.waitForExit(status));
}

// Reported as: kind (0 press, 1 release, 2 motion, 3 wheel), PC button, wheel, column, row.
TEST(Terminal, ReadsSgrMouseReportsBesideTheKeys) {
  const struct {
    const char* term;  // screen sends ESC [ < as characters; xterm's entry makes it a key code
    const char* mouse;
    const char* typed;
    const char* reported;
  } cases[] = {
      {"screen", "", "\033[<0;10;5M\033[<0;10;5m",
       "mouse 0 0 0 9 4\nmouse 1 0 0 9 4\nkey 1 1E61 0\n"},
      {"xterm", "", "\033[<2;1;1M\033[<65;90;50M",
       "mouse 0 1 0 0 0\nmouse 3 0 1 89 49\nkey 1 1E61 0\n"},
      // A report cut short or unknown is dropped whole; what follows is read as keys again.
      {"screen", "", "\033[<0;10\033[<128;1;1M", "key 1 1E61 0\n"},
      // ESC [ then a byte of no control sequence stays what it was: Alt+[ means nothing, then
      // keys. With a sequence's bytes it is a key that curses did not know, read whole and dropped.
      {"screen", "", "\033[\t", "key 1 0F09 0\nkey 2 1E61 0\n"},
      {"screen", "", "\033[1;5x", "key 1 1E61 0\n"},
      {"screen", "0", "\033[<0;10;5M", "key 1 1E61 0\n"},
      // The old form, from a terminal without SGR reports, is not typed as keys.
      {"screen", "", "\033[M !!\033[M#!!", "key 1 1E61 0\n"},
      {"xterm", "", "\033[M !!", "key 1 1E61 0\n"},
  };
  for (const auto& c : cases) {
    PtyProcess child(90, 50, environment(c.term, "C.UTF-8", c.mouse), showPageAndReportKeys);
    ASSERT_TRUE(child.waitForReport("open\n")) << c.term;
    child.type(c.typed);
    child.type("a");
    EXPECT_TRUE(child.waitForReport(c.reported)) << c.typed << "\n" << child.reports();
    child.type("q");
    int status = -1;
    EXPECT_TRUE(child.waitForExit(status));
  }
}

TEST(Terminal, PresentsOnlyWhatChanged) {
  PtyProcess child(90, 50, environment("screen"), showPageAndReportKeys);
  ASSERT_TRUE(child.waitForReport("open\n")) << child.reports();
  std::size_t before = child.screenBytes().size();
  child.type("s");
  ASSERT_TRUE(child.waitForReport("presented\n"));
  EXPECT_EQ(child.screenBytes().size(), before) << "the same page again writes nothing";

  child.type("c");
  ASSERT_TRUE(child.waitForReport("key 2 2E63 0\npresented\n"));
  EXPECT_EQ(child.screenBytes().substr(before), "\033[21;41HZ")
      << "one cell in the colours the terminal has: its address and its glyph, nothing else";
  child.type("q");
}

TEST(Terminal, RingsTheBellAtOnce) {
  PtyProcess child(90, 50, environment("screen"), showPageAndReportKeys);
  ASSERT_TRUE(child.waitForReport("open\n")) << child.reports();
  std::size_t before = child.screenBytes().size();
  child.type("b");
  ASSERT_TRUE(child.waitForReport("rang\n"));
  EXPECT_EQ(child.screenBytes().substr(before), "\a");
  child.type("q");
}

TEST(Terminal, SaysWhenItIsTooSmallAndShowsThePageAgainOnceItIsLargeEnough) {
  PtyProcess child(39, 24, environment("screen"), showPageAndReportKeys);
  ASSERT_TRUE(child.waitForReport("open\n")) << child.reports();
  ASSERT_TRUE(child.waitForScreen("TRELVAN needs a terminal of 40 x 12;"));
  EXPECT_TRUE(child.waitForScreen("this one is 39 x 24."));
  EXPECT_EQ(child.screenBytes().find("MARK"), std::string::npos);
  child.type("a");
  EXPECT_TRUE(child.waitForReport("key 1 1E61 0\n")) << "keys keep working";

  std::size_t small = child.screenBytes().size();
  child.resize(90, 50);
  EXPECT_TRUE(child.waitForScreen("MARK", small));
  // Curses repainted its own screen before the page was drawn, not over it at the next key:
  // nothing homes or clears after the page.
  child.type("a");
  EXPECT_TRUE(child.waitForReport("key 2 1E61 0\n"));
  std::string afterPage = child.screenBytes().substr(child.screenBytes().rfind("MARK"));
  EXPECT_EQ(afterPage.find("\033[H"), std::string::npos);
  EXPECT_EQ(afterPage.find("\033[J"), std::string::npos);

  std::size_t large = child.screenBytes().size();
  child.resize(100, 11);
  EXPECT_TRUE(child.waitForScreen("this one is 100 x 11.", large));
  // On the smallest terminal it still says both sizes, in a shorter wording on two lines.
  std::size_t wide = child.screenBytes().size();
  child.resize(20, 3);
  EXPECT_TRUE(child.waitForScreen("this is 20 x 3.", wide));
  EXPECT_NE(child.screenBytes().find("Needs 40 x 12;", wide), std::string::npos);
  child.type("q");
}

TEST(Terminal, SignalsGiveTheTerminalBackBeforeTheyEndTheProgram) {
  const struct {
    const char* how;
    int signalNumber;
    bool typed;  // Ctrl+C from the keyboard rather than kill
  } cases[] = {
      {"Ctrl+C", SIGINT, true},
      {"SIGTERM", SIGTERM, false},
      {"SIGHUP", SIGHUP, false},
      {"SIGQUIT", SIGQUIT, false},
      {"SIGABRT, as from abort()", SIGABRT, false},
  };
  for (const auto& c : cases) {
    PtyProcess child(90, 50, environment("screen"), showPageAndReportKeys);
    ASSERT_TRUE(child.waitForReport("open\n")) << c.how << ": " << child.reports();
    std::size_t opened = child.screenBytes().size();
    if (c.typed) {
      child.type("\x03");
    } else {
      kill(child.pid(), c.signalNumber);
    }
    int status = -1;
    ASSERT_TRUE(child.waitForExit(status)) << c.how;
    ASSERT_TRUE(WIFSIGNALED(status)) << c.how << ": status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signalNumber) << c.how;
    std::size_t leave = child.screenBytes().find("\033[?1049l", opened);
    EXPECT_NE(leave, std::string::npos) << c.how;
    EXPECT_LT(child.screenBytes().find("\033[39;49m", opened), leave) << c.how << ": colours";
    EXPECT_LT(child.screenBytes().find("\033[?25h", opened), leave) << c.how << ": cursor";
    EXPECT_LT(child.screenBytes().find(kMouseOff, opened), leave) << c.how << ": mouse";
    EXPECT_LT(child.screenBytes().find("\033[H\033[J", opened), leave) << c.how << ": erased";
    EXPECT_TRUE(shellModes(child.modes())) << c.how;
  }
}

TEST(Terminal, AStopGivesTheTerminalBackAndTheGoOnDrawsThePageAgain) {
  PtyProcess child(90, 50, environment("screen"), showPageAndReportKeys);
  ASSERT_TRUE(child.waitForReport("open\n")) << child.reports();
  for (int stop = 1; stop <= 2; ++stop) {
    std::size_t before = child.screenBytes().size();
    kill(child.pid(), SIGTSTP);
    ASSERT_TRUE(child.waitForScreen("\033[?1049l", before)) << "stop " << stop;
    kill(child.pid(), SIGCONT);
    // Without a key: the wait for one ends when the program goes on.
    ASSERT_TRUE(child.waitForScreen("MARK", before)) << "stop " << stop << ": drawn again";
    std::string around = child.screenBytes().substr(before);
    std::size_t leave = around.find("\033[?1049l");
    EXPECT_LT(around.find("\033[m\017\033[39;49m"), leave) << "normal attributes while stopped";
    EXPECT_LT(around.find("\033[?25h"), leave) << "the cursor shown while stopped";
    EXPECT_LT(around.find(kMouseOff), leave) << "no mouse reports while stopped";
    EXPECT_LT(around.find("\033[39;49m"), around.find("\033[H\033[J")) << "erased in colours";
    EXPECT_LT(around.find("\033[H\033[J"), leave) << "the alternate screen left empty";
    EXPECT_LT(leave, around.find(kMouseOn, leave)) << "and again once it goes on";
    EXPECT_LT(leave, around.find("MARK"));
  }
  child.type("q");
  int status = -1;
  ASSERT_TRUE(child.waitForExit(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Terminal, AHangUpIsTheEndOfInput) {
  PtyProcess child(90, 50, environment("screen"), [](int reportFd) {
    signal(SIGHUP, SIG_IGN);  // as under nohup: the program goes on and reads the end
    return showPageAndReportKeys(reportFd);
  });
  ASSERT_TRUE(child.waitForReport("open\n")) << child.reports();
  child.hangUp();
  EXPECT_TRUE(child.waitForReport("end of input\n")) << child.reports();
  int status = -1;
  ASSERT_TRUE(child.waitForExit(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
