#pragma once
// Every test starts and ends from the program's state before start-up, so that no test depends on
// what ran before it.

#include <gtest/gtest.h>

#include "support/program_state.h"

// A fixture that starts and ends each test from that state.
class FreshStateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProgramState(); }
  void TearDown() override { resetProgramState(); }
};
