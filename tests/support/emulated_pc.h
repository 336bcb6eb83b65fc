#pragma once
// Fixtures for tests that run on the emulated PC with a headless display attached.

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/pc_display.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "support/fresh_state.h"
#include "support/headless_display.h"

// Reads a CRT controller or sequencer register through its index and data ports.
inline uint8_t crtcRegister(uint8_t index) {
  pc::outPort(0x3D4, index);
  return pc::inPort(0x3D5);
}
inline uint8_t sequencerRegister(uint8_t index) {
  pc::outPort(0x3C4, index);
  return pc::inPort(0x3C5);
}

// A PC fresh from power-on (mode 3, 80 x 25) showing on `display`.
class EmulatedPcTest : public FreshStateTest {
 protected:
  void SetUp() override {
    FreshStateTest::SetUp();
    pc::attachDisplay(&display);
  }
  void TearDown() override {
    pc::detachDisplay();
    FreshStateTest::TearDown();
  }

  host::HeadlessDisplay display;
};

// The 90 x 50 working screen as start-up leaves it.
class WorkingScreenTest : public EmulatedPcTest {
 protected:
  void SetUp() override {
    EmulatedPcTest::SetUp();
    setupDisplay(4);
    widenTo90Columns();
    windowState.screenColumns = 90;
  }
};
