#pragma once
// The one place where tests put everything the program keeps between calls back to how it is
// before start-up, so that no test depends on what ran before it.

#include <gtest/gtest.h>

// The PC at power-on (no display attached is changed), DOS with no drive mounted, and every
// module of the application at its initial values.
void resetProgramState();

// A fixture that starts and ends each test from that state.
class FreshStateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProgramState(); }
  void TearDown() override { resetProgramState(); }
};
