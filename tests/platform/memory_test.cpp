/*
 * Pokes and peeks the emulated PC's memory to pin which addresses keep what is written: elsewhere
 * a write is dropped and a read gives 0.
 */
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "support/emulated_pc.h"

namespace {

using MemoryTest = EmulatedPcTest;

TEST_F(MemoryTest, OnlyTheTextBufferAndTheBiosDataAreaHoldBytes) {
  struct Case {
    uint16_t segment;
    uint16_t offset;
    bool held;
  };
  // What counts is segment * 16 + offset: 0x0000:0x0417 is 0x417, inside the data area at 0x400 to
  // 0x4FF.
  const Case cases[] = {
      {0xB800, 0x0000, true},  {0xB800, 0x7FFF, true}, {0xB800, 0x8000, false},
      {0xB000, 0x8000, true},  // the same bytes by another segment
      {0xB7FF, 0x000F, false}, {0x0040, 0x0000, true}, {0x0040, 0x00FF, true},
      {0x0040, 0x0100, false}, {0x0000, 0x0417, true}, {0xA000, 0x0000, false},
      {0xFFFF, 0xFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.segment << ":" << c.offset);
    pc::pokeByte(c.segment, c.offset, 0x5A);
    EXPECT_EQ(pc::peekByte(c.segment, c.offset), c.held ? 0x5A : 0x00);
  }
}

TEST_F(MemoryTest, WordsAreLittleEndianAndStopAtTheEndOfAnArea) {
  pc::pokeWord(pc::kTextSegment, 0x0010, 0x1F41);
  EXPECT_EQ(pc::peekByte(pc::kTextSegment, 0x0010), 0x41);
  EXPECT_EQ(pc::peekByte(pc::kTextSegment, 0x0011), 0x1F);
  EXPECT_EQ(pc::peekWord(pc::kTextSegment, 0x0010), 0x1F41);

  // The high byte 0xAB would fall on 0xC0000, past the text buffer, so it is lost and the word
  // reads back with 0 above 0xCD.
  pc::pokeWord(pc::kTextSegment, 0x7FFF, 0xABCD);
  EXPECT_EQ(pc::peekByte(pc::kTextSegment, 0x7FFF), 0xCD);
  EXPECT_EQ(pc::peekWord(pc::kTextSegment, 0x7FFF), 0x00CD);
  EXPECT_EQ(pc::peekByte(0xC000, 0x0000), 0x00);
}

}  // namespace
