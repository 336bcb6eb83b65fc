// Signals on a real terminal: whatever signal ends the tool, the terminal is given back as the
// shell had it, the signal ends the tool, and a save in progress leaves no temporary.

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
