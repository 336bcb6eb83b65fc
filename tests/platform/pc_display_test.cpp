/*
 * Checks when the emulated PC hands its text page to the attached display and what it hands over.
 * Programs write cells into text memory; the page goes out when the PC waits (a key test or read,
 * a retrace poll, a BIOS wait) and something in it has changed, or after a while when drawing runs
 * on without a wait. The tests count presents on the headless display after such steps. A moved
 * cursor, a new region of interest and a newly attached display count as changes too.
 */
#include "platform/pc_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "host/bios_keys.h"
#include "platform/pc.h"
#include "support/emulated_pc.h"
#include "support/pc_probe.h"

namespace {

void interrupt(void (*service)(pc::Registers&), uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers registers;
  registers.ax = ax;
  registers.cx = cx;
  registers.dx = dx;
  service(registers);
}

void keyTest() { interrupt(pc::keyboardInterrupt, 0x0100); }

using PcDisplayTest = EmulatedPcTest;

TEST_F(PcDisplayTest, APageIsPresentedOnlyWhenItChanged) {
  keyTest();
  EXPECT_EQ(display.presentCount(), 1) << "the first wait shows the page";
  keyTest();
  EXPECT_EQ(display.presentCount(), 1);

  pc::pokeWord(pc::kTextSegment, 0, 0x0720);  // the value already there
  keyTest();
  EXPECT_EQ(display.presentCount(), 1);

  // 25 * 80 * 2 = 4000 is the first byte after the 25 rows shown, so the change stays in memory
  // only.
  pc::pokeWord(pc::kTextSegment, 25 * 80 * 2, 0x1F41);  // below the page
  keyTest();
  EXPECT_EQ(display.presentCount(), 1);

  pc::pokeWord(pc::kTextSegment, 0, 0x1F41);
  keyTest();
  EXPECT_EQ(display.presentCount(), 2);
  EXPECT_EQ(display.cell(0, 0).character, 'A');
  EXPECT_EQ(display.cell(0, 0).attribute, 0x1F);
}

TEST_F(PcDisplayTest, EveryKindOfWaitPresentsWhatChanged) {
  struct Case {
    const char* wait;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"key test", [] { keyTest(); }},
      {"key read",
       [this] {
         // Service 0 waits for a key, so one is queued for it to return with.
         display.queueKey(host::kKeyEnter);
         interrupt(pc::keyboardInterrupt, 0x0000);
       }},
      {"retrace wait", [] { pc::inPort(0x3DA); }},
      {"BIOS wait", [] { interrupt(pc::systemInterrupt, 0x8600, 0, 1); }},
  };
  // Moves on with each case, since writing the same value to the cell again would be no change and
  // no present.
  uint8_t character = 'A';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    int before = display.presentCount();
    pc::pokeWord(pc::kTextSegment, 2, pc::word(0x17, character));
    c.run();
    EXPECT_EQ(display.presentCount(), before + 1);
    EXPECT_EQ(display.cell(1, 0).character, character);
    ++character;
  }
}

TEST_F(PcDisplayTest, LongDrawingWithoutWaitsIsShownAsItGoes) {
  // Real time cannot be avoided here: the page must be shown while nobody waits.
  auto start = std::chrono::steady_clock::now();
  uint16_t value = 0;
  // The time limit turns a page that is never shown into a failed test instead of an endless loop.
  while (display.presentCount() == 0 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    ++value;
    // Stays within the 80 * 25 = 2000 cells shown: value 2001 goes to cell 1, offset 2.
    pc::pokeWord(pc::kTextSegment, static_cast<uint16_t>(value % 2000 * 2), value);
  }
  EXPECT_GE(display.presentCount(), 1);
}

TEST_F(PcDisplayTest, TheCursorIsPresentedWhereItIsOrHiddenOffThePage) {
  interrupt(pc::videoInterrupt, 0x0200, 0, 0x0403);
  keyTest();
  EXPECT_EQ(display.cursorColumn(), 3);
  EXPECT_EQ(display.cursorRow(), 4);
  EXPECT_TRUE(display.cursorVisible());

  // DH is the row and DL the column: 0x19 is row 25, one below the last row, 24.
  interrupt(pc::videoInterrupt, 0x0200, 0, 0x1900);
  keyTest();
  EXPECT_EQ(display.presentCount(), 2) << "moving the cursor is a change";
  EXPECT_FALSE(display.cursorVisible());
}

TEST_F(PcDisplayTest, DetachingPresentsWhatIsPendingAndMayBeRepeated) {
  pc::pokeWord(pc::kTextSegment, 0, 0x1F41);
  pc::detachDisplay();
  EXPECT_EQ(display.presentCount(), 1);
  EXPECT_EQ(display.cell(0, 0).character, 'A');
  // Must not present again: the count checked at the end is still 1.
  pc::detachDisplay();
  pc::pokeWord(pc::kTextSegment, 0, 0x1F42);
  keyTest();  // no display: nothing to show, and no key
  EXPECT_EQ(display.presentCount(), 1);
}

TEST_F(PcDisplayTest, ANewDisplayIsShownThePageEvenWhenNothingChanged) {
  keyTest();
  host::HeadlessDisplay second;
  pc::attachDisplay(&second);
  keyTest();
  EXPECT_EQ(second.presentCount(), 1);
  EXPECT_EQ(second.columns(), 80);
  EXPECT_EQ(second.rows(), 25);
  // second is a local, so the PC must not stay attached to it when the test returns.
  pc::attachDisplay(&display);
}

TEST_F(PcDisplayTest, ResetMachineReturnsEveryDeviceToPowerOn) {
  // The devices are first moved off their power-on state, or the checks after the reset would pass
  // without one.
  interrupt(pc::videoInterrupt, 0x1112);
  pc::outPortWord(0x3D4, 0x2D13);
  pc::pokeWord(pc::kTextSegment, 0, 0x1F41);
  pc::pokeByte(pc::kBiosDataSegment, 0x17, 0x08);
  pc::outPort(0x43, 0xB6);
  pc::outPort(0x42, 0x10);
  pc::outPort(0x42, 0x00);
  pc::outPort(0x61, 0x03);
  display.queueText("a");
  // The test takes the key from the display but leaves it waiting in the PC, where the reset must
  // drop it.
  keyTest();

  pc::resetMachine();
  pc::VisiblePage page = pc::visiblePage();
  EXPECT_EQ(page.columns, 80);
  EXPECT_EQ(page.rows, 25);
  EXPECT_EQ(page.stride, 80);
  EXPECT_EQ(pc::peekWord(pc::kTextSegment, 0), 0x0720);
  EXPECT_EQ(pc::peekByte(pc::kBiosDataSegment, 0x17), 0);
  EXPECT_EQ(pc::timer2Divisor(), 0u);
  EXPECT_FALSE(pc::speakerSounding());
  pc::Registers test;
  test.ax = 0x0100;
  pc::keyboardInterrupt(test);
  EXPECT_TRUE(test.zero) << "the key that was tested is gone";
}

// The region of interest reaches the display with the page, even when no cell changed, and a
// mode set clears it.
TEST_F(PcDisplayTest, TheRegionOfInterestComesWithThePageUntilAModeSet) {
  keyTest();
  EXPECT_TRUE(display.regionOfInterest().empty());
  // The first key test already showed the page, so the next present can come only from the region.
  int presents = display.presentCount();
  pc::setRegionOfInterest(30, 10, 36, 6);
  keyTest();
  EXPECT_EQ(display.presentCount(), presents + 1);
  const host::CellRect& region = display.regionOfInterest();
  EXPECT_EQ(region.column, 30);
  EXPECT_EQ(region.row, 10);
  EXPECT_EQ(region.width, 36);
  EXPECT_EQ(region.height, 6);
  pc::setRegionOfInterest(30, 10, 36, 6);
  keyTest();
  EXPECT_EQ(display.presentCount(), presents + 1) << "the same region again is no change";

  interrupt(pc::videoInterrupt, 0x0003);
  keyTest();
  EXPECT_TRUE(display.regionOfInterest().empty());
}

// INT 0x10 AX=0x1A00 tells a colour display (8) from a monochrome one (7).
TEST_F(PcDisplayTest, TheDisplayCombinationTellsWhetherTheDisplayShowsColours) {
  for (bool colour : {true, false}) {
    display.setShowsColour(colour);
    pc::Registers registers;
    registers.ax = 0x1A00;
    pc::videoInterrupt(registers);
    EXPECT_EQ(registers.al(), 0x1A);
    EXPECT_EQ(registers.bx, colour ? 0x0008 : 0x0007);
  }
}

}  // namespace
