// Signals on a real terminal: whatever signal ends the tool, the terminal is given back as the
// shell had it, the signal ends the tool, and a save in progress leaves no temporary; a stop
// (Ctrl+Z) gives the terminal back for the while and leaves nothing of the page on the shell's
// screen.

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"

namespace {

class Signals : public EndToEndTest {
 protected:
  // Sends the signal to the tool and waits for the shell to say how it ended.
  ::testing::AssertionResult endsBy(int signalNumber) {
    pid_t tool = toolPid();
    if (tool <= 0) return ::testing::AssertionFailure() << "no tool process";
    kill(tool, signalNumber);
    if (!waitForText("trelvan ended")) {
      return ::testing::AssertionFailure() << "it did not end:\n" << session_->capture(false);
    }
    std::string expected = "trelvan ended " + std::to_string(128 + signalNumber) + ", modes kept";
    std::string screen = session_->capture(false);
    if (screen.find(expected) == std::string::npos) {
      return ::testing::AssertionFailure() << "not \"" << expected << "\":\n" << screen;
    }
    if (session_->query("#{alternate_on}") != "0") {
      return ::testing::AssertionFailure() << "still on the alternate screen";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(Signals, EverySignalThatEndsTheToolGivesTheTerminalBackFirst) {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
                           SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(signalNumber));
    ASSERT_TRUE(launch());
    EXPECT_TRUE(endsBy(signalNumber));
  }
}

// Whether a screen shows anything of the main screen: its shade, its blocks, a panel's title.
bool showsAnyOfThePage(const std::string& plain) {
  for (const std::string& piece : {shown("\xB0"), shown("\xDB"), std::string("File List")}) {
    if (plain.find(piece) != std::string::npos) return true;
  }
  return false;
}

// Started on a terminal too small for the screen, or smaller than it, then grown to the screen's
// size: tmux, leaving its alternate screen, first fits that screen to the size the terminal had
// when it was entered, and rows of a full screen that the fitting wraps into more lines would
// stay above the shell's lines. Whether the tool stops or a signal ends it, the shell's screen
// shows nothing of the page; after a stop, fg brings the page back.
TEST_F(Signals, AfterTheTerminalGrewAStopOrAnEndLeavesNothingOfThePageOnTheShellsScreen) {
  const struct {
    const char* what;
    int columns, rows;
    const char* ready;  // what the first view shows
    bool stop;          // Ctrl+Z; else SIGTERM
  } cases[] = {
      {"started too small, stopped", 30, 10, "40 x 12", true},
      {"started smaller than the screen, stopped", 80, 24, "File List", true},
      {"started too small, ended by a signal", 30, 10, "40 x 12", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    withJobControl();
    onTerminalOf(c.columns, c.rows, c.ready);
    ASSERT_TRUE(launch());
    session_->resize(90, 50);
    ASSERT_TRUE(waitForText("[TAB:Select]")) << session_->capture(false);
    if (c.stop) {
      keys({"C-z"});
      ASSERT_TRUE(waitForText("trelvan stopped")) << session_->capture(false);
      EXPECT_EQ(session_->query("#{alternate_on}"), "0");
    } else {
      EXPECT_TRUE(endsBy(SIGTERM));
    }
    std::string shell = session_->capture(false);
    EXPECT_FALSE(showsAnyOfThePage(shell)) << shell;
    if (!c.stop) continue;
    keys({"Enter"});  // fg
    EXPECT_TRUE(showing({{1, 9, "\xDA", 0x60}, {0, 49, "[TAB:Select]", 0x70}}));
    EXPECT_TRUE(leave());
  }
}

TEST_F(Signals, ASignalDuringASaveLeavesNoTemporary) {
  project_.write("MAIN.C", "#include \"missing.h\"\r\nint main(void) { return 0; }\r\n");
  project_.write("makefile",
                 "\r\nPROJ   = DEMO\r\nOBJS    = main.obj \r\n\r\nall : $(PROJ).cpe $(PROJ).exe\r\n"
                 "\r\nmain.obj      : main.c \r\n");
  const std::string oldMakefile = project_.read("makefile");
  ASSERT_TRUE(launch());
  keys({"M-s"});
  // The scan waits for the answer about the missing header, with the makefile half written.
  ASSERT_TRUE(waitForText("is not found in")) << session_->capture(false);
  std::vector<std::string> during = project_.names();
  ASSERT_EQ(during.size(), 3u);
  EXPECT_EQ(during[0].rfind(".makefile.", 0), 0u) << during[0];
  EXPECT_TRUE(endsBy(SIGTERM));
  EXPECT_EQ(project_.names(), (std::vector<std::string>{"MAIN.C", "makefile"}));
  EXPECT_EQ(project_.read("makefile"), oldMakefile);
}

}  // namespace
