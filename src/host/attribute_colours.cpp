#include "host/attribute_colours.h"

namespace host {

namespace {

int16_t foregroundCount(ColourMode mode) { return mode == ColourMode::kSixteenColours ? 16 : 8; }

// A combination's slot is background x foregrounds + foreground, and its pair number the same,
// except that pair 0 has to be light grey on black (slot 7): those two trade places. The swap is
// its own inverse, so it also turns a pair back into its slot.
int16_t swapWithPairZero(int16_t number) { return number == 0 ? 7 : number == 7 ? 0 : number; }

// Perceived brightness of a PC colour: each channel a third when the intensity bit alone lights
// it, two thirds when its own bit does, all three when both do.
int brightness(uint8_t pcColour) {
  int intensity = (pcColour & 0x08) != 0 ? 1 : 0;
  int red = ((pcColour & 0x04) != 0 ? 2 : 0) + intensity;
  int green = ((pcColour & 0x02) != 0 ? 2 : 0) + intensity;
  int blue = ((pcColour & 0x01) != 0 ? 2 : 0) + intensity;
  return 30 * red + 59 * green + 11 * blue;
}

// Backgrounds brighter than a third of white: green, cyan, brown and light grey.
constexpr int kLightBackground = 100;

}  // namespace

ColourChoice colourChoice(const std::string& noColour, const std::string& trelvanColour) {
  if (trelvanColour == "always") return ColourChoice::kForced;
  if (!noColour.empty()) return ColourChoice::kNone;
  return ColourChoice::kAsTheTerminalCan;
}

ColourMode colourModeFor(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return ColourMode::kMonochrome;
  // Direct-colour terminals (16777216 colours) read numbers from 8 up as RGB values: only the
  // first eight are the palette's.
  bool palette = colours <= 256;
  if (palette && colours >= 16 && colourPairs >= 128) return ColourMode::kSixteenColours;
  if (colours >= 8 && colourPairs >= 64) return ColourMode::kEightColours;
  return ColourMode::kMonochrome;
}

int16_t terminalColour(uint8_t pcColour) {
  return static_cast<int16_t>((pcColour & 0x0A) | (pcColour & 0x01) << 2 | (pcColour & 0x04) >> 2);
}

CellStyle cellStyle(uint8_t attribute, ColourMode mode) {
  uint8_t foreground = attribute & 0x0F;
  uint8_t background = (attribute >> 4) & 0x07;
  CellStyle style;
  if (mode == ColourMode::kMonochrome) {
    // Light backgrounds (dialogs, cursor rows) stand out in reverse, bright text in bold, and
    // blue on black is underlined, as a monochrome adapter shows it.
    style.bold = foreground >= 8;
    style.reverse = brightness(background) > kLightBackground;
    style.underline = background == 0 && (foreground & 0x07) == 1;
    return style;
  }
  int16_t foregrounds = foregroundCount(mode);
  int16_t slot = static_cast<int16_t>(background * foregrounds + foreground % foregrounds);
  style.pair = swapWithPairZero(slot);
  style.bold = mode == ColourMode::kEightColours && foreground >= 8;
  return style;
}

PairColours pairColours(int16_t pair, ColourMode mode) {
  int16_t foregrounds = foregroundCount(mode);
  int16_t slot = swapWithPairZero(pair);
  PairColours colours;
  colours.foreground = terminalColour(static_cast<uint8_t>(slot % foregrounds));
  colours.background = terminalColour(static_cast<uint8_t>(slot / foregrounds));
  return colours;
}

}  // namespace host
