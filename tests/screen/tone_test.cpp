/*
 * Checks tone and biosWait against the emulated timer, port 0x61 and the headless display's bell
 * count. The fixture attaches a fresh display for each test, and the probe functions read back the
 * timer's divisor, its mode and whether the speaker sounds. Durations are in microseconds,
 * measured on the real clock and only as lower limits.
 */
#include "screen/tone.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/pc.h"
#include "support/emulated_pc.h"
#include "support/pc_probe.h"

namespace {

using ToneTest = EmulatedPcTest;

TEST_F(ToneTest, TheDivisorIs1190000OverTheFrequency) {
  struct Case {
    uint16_t frequency;
    uint32_t divisor;
  };
  // The quotient is truncated: 1190000 / 800 is 1487.5 and loads 1487. At 18 Hz it would be 66111,
  // past 16 bits.
  const Case cases[] = {
      {1000, 1190}, {800, 1487}, {500, 2380},
      {1200, 991},  {19, 62631}, {18, 65536},  // too low to fit the counter: the lowest pitch
      {0, 65536},
  };
  for (const Case& c : cases) {
    tone(c.frequency, 0);
    EXPECT_EQ(pc::timer2Divisor(), c.divisor) << c.frequency << " Hz";
    EXPECT_EQ(pc::timer2Mode(), 3) << "square wave";
  }
}

TEST_F(ToneTest, TheSpeakerSoundsOnceAndPort0x61EndsAsItWas) {
  struct Case {
    uint8_t before;
    int bells;  // a speaker that already sounded does not start a new sound
  };
  // Bits 0 and 1 must both be set to sound, so of these only 0x03 starts out sounding.
  const Case cases[] = {{0x00, 1}, {0x30, 1}, {0x01, 1}, {0x4C, 1}, {0x03, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int{c.before});
    pc::outPort(0x61, c.before);
    int bells = display.bellCount();
    tone(1000, 0);
    EXPECT_EQ(pc::inPort(0x61), c.before);
    EXPECT_EQ(display.bellCount() - bells, c.bells);
  }
  EXPECT_TRUE(pc::speakerSounding()) << "the last case left it sounding, as it found it";
}

TEST_F(ToneTest, AToneHoldsTheSpeakerForItsDuration) {
  auto start = std::chrono::steady_clock::now();
  tone(800, 10000);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
  EXPECT_FALSE(pc::speakerSounding());
  EXPECT_EQ(display.bellCount(), 1);
}

TEST_F(ToneTest, TheBiosWaitTakesAllThirtyTwoBitsOfTheDuration) {
  auto start = std::chrono::steady_clock::now();
  biosWait(70000);  // the low 16 bits alone would be under 5 ms
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(70));
}

}  // namespace
