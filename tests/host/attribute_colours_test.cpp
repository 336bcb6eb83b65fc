/*
 * Checks how a PC text attribute becomes something a terminal can show, with or without colour. An
 * attribute and a mode give a cell style, and the style's pair number is turned back into two
 * terminal colours, so the tests compare the colours shown and leave the numbering of pairs open,
 * except for pair 0. The other tests are tables of inputs and expected results, and no test
 * depends on another.
 */
#include "host/attribute_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using host::ColourMode;

// Terminal colour numbers, RGB order.
enum : int16_t { kBlack, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite };

// The two orders swap the bits of red and blue, while green and the bright bit stay: 1 (blue)
// becomes 4, and 14 (bright yellow) becomes 8 + 3 = 11.
TEST(AttributeColours, PcColoursAreBgrAndTerminalColoursRgb) {
  const struct {
    uint8_t pc;
    int16_t terminal;
  } cases[] = {
      {0, kBlack},     {1, kBlue},         {2, kGreen},       {3, kCyan},
      {4, kRed},       {5, kMagenta},      {6, kYellow},      {7, kWhite},
      {8, 8 + kBlack}, {9, 8 + kBlue},     {10, 8 + kGreen},  {11, 8 + kCyan},
      {12, 8 + kRed},  {13, 8 + kMagenta}, {14, 8 + kYellow}, {15, 8 + kWhite},
  };
  for (const auto& c : cases) EXPECT_EQ(host::terminalColour(c.pc), c.terminal) << int{c.pc};
}

// Sixteen foregrounds on eight backgrounds need 128 pairs, eight on eight need 64. Too few pairs
// lower the mode even where the colours suffice: 16 colours with 64 pairs give eight, and 256 with
// 32 give monochrome.
TEST(AttributeColours, ModeFollowsColoursAndPairs) {
  const struct {
    bool hasColours;
    int colours;
    int pairs;
    ColourMode mode;
  } cases[] = {
      {true, 256, 65536, ColourMode::kSixteenColours},
      {true, 16, 128, ColourMode::kSixteenColours},
      {true, 16, 64, ColourMode::kEightColours},
      {true, 8, 64, ColourMode::kEightColours},
      {true, 8, 63, ColourMode::kMonochrome},
      {true, 256, 32, ColourMode::kMonochrome},
      {false, 0, 0, ColourMode::kMonochrome},
      {true, 16777216, 65536, ColourMode::kEightColours},  // direct colour: 8 up are RGB values
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::colourModeFor(c.hasColours, c.colours, c.pairs), c.mode)
        << c.colours << " colours, " << c.pairs << " pairs";
  }
}

// Every attribute shows its own colours through its pair, in both colour modes: bright
// foregrounds as the bright colours with sixteen, as bold with eight.
TEST(AttributeColours, EveryAttributeShowsItsColours) {
  for (ColourMode mode : {ColourMode::kSixteenColours, ColourMode::kEightColours}) {
    bool sixteen = mode == ColourMode::kSixteenColours;
    std::set<std::pair<int16_t, bool>> seen;
    // Stops below 0x80 because bit 7 is blink, not part of the background.
    for (int attribute = 0; attribute < 0x80; ++attribute) {
      uint8_t foreground = attribute & 0x0F;
      uint8_t background = attribute >> 4;
      host::CellStyle style = host::cellStyle(static_cast<uint8_t>(attribute), mode);
      // Fatal, so that a pair out of range never reaches pairColours.
      ASSERT_GE(style.pair, 0);
      ASSERT_LT(style.pair, sixteen ? 128 : 64);
      host::PairColours colours = host::pairColours(style.pair, mode);
      // For 0x1C, foreground 12 shows as 9 with sixteen colours; with eight it is cut to 4, shows
      // as 1, and bold carries the brightness.
      EXPECT_EQ(colours.foreground, host::terminalColour(sixteen ? foreground : foreground & 7))
          << std::hex << attribute;
      EXPECT_EQ(colours.background, host::terminalColour(background)) << std::hex << attribute;
      EXPECT_EQ(style.bold, !sixteen && foreground >= 8) << std::hex << attribute;
      EXPECT_FALSE(style.reverse);
      // No two attributes may look alike. With eight colours 0x07 and 0x0F share a pair and differ
      // only in bold, so the set holds both values.
      EXPECT_TRUE(seen.insert({style.pair, style.bold}).second) << std::hex << attribute;
    }
  }
}

TEST(AttributeColours, PairZeroIsLightGreyOnBlackAndBlinkIsIgnored) {
  for (ColourMode mode : {ColourMode::kSixteenColours, ColourMode::kEightColours}) {
    EXPECT_EQ(host::cellStyle(0x07, mode).pair, 0);
    EXPECT_EQ(host::pairColours(0, mode).foreground, kWhite);
    EXPECT_EQ(host::pairColours(0, mode).background, kBlack);
    // 0x9F is 0x1F with the blink bit set.
    EXPECT_EQ(host::cellStyle(0x9F, mode).pair, host::cellStyle(0x1F, mode).pair);
  }
}

// Bold follows the foreground's bright bit, and the pair stays 0 throughout. A background other
// than black does not by itself mean reverse: 0x17 and 0x4F stay upright, 0x31 and 0x60 are
// reversed. Blue on black is underlined, but 0x11 and 0x71, with the same foreground on other
// backgrounds, are not.
TEST(AttributeColours, MonochromeUsesReverseBoldAndUnderline) {
  const struct {
    uint8_t attribute;
    bool bold;
    bool reverse;
    bool underline = false;
  } cases[] = {
      {0x07, false, false},      {0x0F, true, false},  {0x17, false, false},
      {0x1F, true, false},       {0x70, false, true},  {0x7F, true, true},
      {0x31, false, true},       {0x60, false, true},  {0x4F, true, false},
      {0x74, false, true},       {0x12, false, false}, {0x01, false, false, true},
      {0x09, true, false, true}, {0x71, false, true},  {0x11, false, false},
  };
  for (const auto& c : cases) {
    host::CellStyle style = host::cellStyle(c.attribute, ColourMode::kMonochrome);
    EXPECT_EQ(style.pair, 0);
    EXPECT_EQ(style.bold, c.bold) << std::hex << int{c.attribute};
    EXPECT_EQ(style.reverse, c.reverse) << std::hex << int{c.attribute};
    EXPECT_EQ(style.underline, c.underline) << std::hex << int{c.attribute};
  }
}

// The second setting wins where both are given: "always" forces colour even against a NO_COLOR of
// "1". Its match is case-sensitive, so "Always" counts as no choice.
TEST(AttributeColours, NoColourAndTrelvanColourChooseTheColours) {
  const struct {
    const char* noColour;
    const char* trelvanColour;
    host::ColourChoice choice;
  } cases[] = {
      {"", "", host::ColourChoice::kAsTheTerminalCan},
      {"1", "", host::ColourChoice::kNone},
      {"0", "", host::ColourChoice::kNone},  // any value but the empty one
      {"", "always", host::ColourChoice::kForced},
      {"1", "always", host::ColourChoice::kForced},
      {"1", "never", host::ColourChoice::kNone},
      {"", "Always", host::ColourChoice::kAsTheTerminalCan},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::colourChoice(c.noColour, c.trelvanColour), c.choice)
        << "NO_COLOR=" << c.noColour << " TRELVAN_COLOR=" << c.trelvanColour;
  }
}

}  // namespace
