#include "host/attribute_colors.h"

namespace host {

namespace {

int16_t foregroundCount(ColorMode mode) { return mode == ColorMode::kSixteenColors ? 16 : 8; }

// A combination's slot is background x foregrounds + foreground, and its pair number the same,
// except that pair 0 has to be light grey on black (slot 7): those two trade places. The swap is
// its own inverse, so it also turns a pair back into its slot.
int16_t swapWithPairZero(int16_t number) { return number == 0 ? 7 : number == 7 ? 0 : number; }

// Perceived brightness of a PC colour: each channel a third when the intensity bit alone lights
// it, two thirds when its own bit does, all three when both do.
int brightness(uint8_t pcColor) {
  int intensity = (pcColor & 0x08) != 0 ? 1 : 0;
  int red = ((pcColor & 0x04) != 0 ? 2 : 0) + intensity;
  int green = ((pcColor & 0x02) != 0 ? 2 : 0) + intensity;
  int blue = ((pcColor & 0x01) != 0 ? 2 : 0) + intensity;
  return 30 * red + 59 * green + 11 * blue;
}

// Backgrounds brighter than a third of white: green, cyan, brown and light grey.
constexpr int kLightBackground = 100;

}  // namespace

ColourChoice colourChoice(const std::string& noColor, const std::string& trelvanColor) {
  if (trelvanColor == "always") return ColourChoice::kForced;
  if (!noColor.empty()) return ColourChoice::kNone;
  return ColourChoice::kAsTheTerminalCan;
}

ColorMode colorModeFor(bool hasColors, int colors, int colorPairs) {
  if (!hasColors) return ColorMode::kMonochrome;
  // Direct-colour terminals (16777216 colours) read numbers from 8 up as RGB values: only the
  // first eight are the palette's.
  bool palette = colors <= 256;
  if (palette && colors >= 16 && colorPairs >= 128) return ColorMode::kSixteenColors;
  if (colors >= 8 && colorPairs >= 64) return ColorMode::kEightColors;
  return ColorMode::kMonochrome;
}

int16_t terminalColor(uint8_t pcColor) {
  return static_cast<int16_t>((pcColor & 0x0A) | (pcColor & 0x01) << 2 | (pcColor & 0x04) >> 2);
}

CellStyle cellStyle(uint8_t attribute, ColorMode mode) {
  uint8_t foreground = attribute & 0x0F;
  uint8_t background = (attribute >> 4) & 0x07;
  CellStyle style;
  if (mode == ColorMode::kMonochrome) {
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
  style.bold = mode == ColorMode::kEightColors && foreground >= 8;
  return style;
}

PairColors pairColors(int16_t pair, ColorMode mode) {
  int16_t foregrounds = foregroundCount(mode);
  int16_t slot = swapWithPairZero(pair);
  PairColors colors;
  colors.foreground = terminalColor(static_cast<uint8_t>(slot % foregrounds));
  colors.background = terminalColor(static_cast<uint8_t>(slot / foregrounds));
  return colors;
}

}  // namespace host
