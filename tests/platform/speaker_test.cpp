/*
 * Drives the speaker as a program does, through timer ports 0x43 and 0x42 and port 0x61, and
 * checks the divisor, mode and bell that come of it; two more tests cover the system interrupt's
 * wait and its refusal of another service. A control word sets how many bytes channel 2 then
 * expects, so it must be written before them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/pc.h"
#include "support/emulated_pc.h"
#include "support/pc_probe.h"

namespace {

using SpeakerTest = EmulatedPcTest;

TEST_F(SpeakerTest, TheControlWordDecidesHowChannel2TakesItsCount) {
  struct Case {
    uint8_t control;
    std::vector<uint8_t> bytes;
    uint32_t divisor;
    uint8_t mode;
  };
  // Bits 4 and 5 of the control word choose the bytes taken and bits 1 to 3 the mode: 0xA4 is 10
  // 10 010 0, channel 2, high byte only, mode 2.
  const Case cases[] = {
      {0xB6, {0xA6, 0x04}, 0x04A6, 3},   // low then high byte, square wave
      {0xB6, {0x00, 0x00}, 0x10000, 3},  // a count of 0 counts 65536
      {0xB6, {0xA6}, 0, 3},              // half a count: nothing loaded yet
      {0x96, {0x20}, 0x0020, 3},         // low byte only
      {0xA4, {0x12}, 0x1200, 2},         // high byte only, rate generator
      {0xBE, {0x34, 0x12}, 0x1234, 3},   // mode 7 is mode 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int{c.control});
    // Each case starts with divisor 0, so nothing loaded by the case before can pass for its own
    // result.
    pc::resetMachine();
    pc::outPort(0x43, c.control);
    for (uint8_t byte : c.bytes) pc::outPort(0x42, byte);
    EXPECT_EQ(pc::timer2Divisor(), c.divisor);
    EXPECT_EQ(pc::timer2Mode(), c.mode);
  }
}

TEST_F(SpeakerTest, ControlWordsForOtherChannelsLeaveChannel2Alone) {
  pc::outPort(0x43, 0xB6);
  pc::outPort(0x42, 0x34);
  pc::outPort(0x42, 0x12);
  pc::outPort(0x43, 0x34);  // channel 0, rate generator
  pc::outPort(0x43, 0x80);  // channel 2 count latch: nothing reads it
  EXPECT_EQ(pc::timer2Divisor(), 0x1234u);
  EXPECT_EQ(pc::timer2Mode(), 3);
}

TEST_F(SpeakerTest, TheSpeakerSoundsWhileGateAndDataAreSetAndRingsOncePerSound) {
  struct Step {
    uint8_t value;
    bool sounding;
    int bells;
  };
  // Bits 0 and 1 must both be set: 0x4D lacks bit 1 and is silent. A repeated 0x4F goes on with
  // the same sound, so the bell rings again only after a silence.
  const Step steps[] = {
      {0x4F, true, 1},  {0x4F, true, 1},  {0x4D, false, 1}, {0x4F, true, 2},
      {0x01, false, 2}, {0x02, false, 2}, {0x03, true, 3},  {0x00, false, 3},
  };
  for (const Step& step : steps) {
    pc::outPort(0x61, step.value);
    EXPECT_EQ(pc::inPort(0x61), step.value);
    EXPECT_EQ(pc::speakerSounding(), step.sounding) << std::hex << int{step.value};
    EXPECT_EQ(display.bellCount(), step.bells) << std::hex << int{step.value};
  }
}

TEST_F(SpeakerTest, TheBiosWaitShowsThePageAndSleepsAtLeastAsLongAsAsked) {
  pc::pokeWord(pc::kTextSegment, 0, 0x1F41);
  pc::Registers wait;
  wait.ax = 0x8600;
  wait.cx = 0x0000;
  wait.dx = 3000;
  // Set beforehand, so that finding it clear proves the service cleared it.
  wait.carry = true;
  auto start = std::chrono::steady_clock::now();
  pc::systemInterrupt(wait);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(wait.carry);
  EXPECT_GE(elapsed, std::chrono::microseconds(3000));
  EXPECT_EQ(display.presentCount(), 1);
  EXPECT_EQ(display.cell(0, 0).character, 'A');
}

TEST_F(SpeakerTest, OtherSystemServicesReportThatTheyAreNotSupported) {
  pc::Registers registers;
  registers.ax = 0x8800;
  pc::systemInterrupt(registers);
  EXPECT_TRUE(registers.carry);
  EXPECT_EQ(registers.ah(), 0x86);
}

}  // namespace
