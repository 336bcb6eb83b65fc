// The mouse on a real terminal: reports switched on while the tool runs and off on the ways out,
// and what clicks and the wheel do, typed into the pane as the terminal would send them.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "e2e_fixture.h"

namespace {

class MouseTest : public EndToEndTest {
 protected:
  // The tool itself: the only child of the shell that runs it in the pane.
  pid_t toolPid() {
    pid_t shell = session_->programPid();
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    pid_t child = 0;
    children >> child;
    return child;
  }
};

TEST_F(MouseTest, ReportsAreOnWhileTheToolRunsAndOffAfterAltX) {
  ASSERT_TRUE(launch());
  EXPECT_EQ(session_->query("#{mouse_button_flag}#{mouse_sgr_flag}"), "11")
      << "presses, motion with a button held, in the SGR form";
  EXPECT_TRUE(leave());  // which checks that they are off again
}

TEST_F(MouseTest, ASignalTurnsReportsOff) {
  ASSERT_TRUE(launch());
  ASSERT_TRUE(mouseReporting());
  pid_t tool = toolPid();
  ASSERT_GT(tool, 0);
  kill(tool, SIGTERM);
  ASSERT_TRUE(waitForText("trelvan ended")) << session_->capture(false);
  EXPECT_FALSE(mouseReporting());
}

TEST_F(MouseTest, TrelvanMouseZeroKeepsReportsOff) {
  mouseSetting_ = "0";
  ASSERT_TRUE(launch());
  EXPECT_FALSE(mouseReporting());
  EXPECT_TRUE(leave());
}

}  // namespace
