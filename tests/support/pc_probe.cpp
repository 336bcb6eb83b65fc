// Reads the emulated devices directly, through the platform's own view of them.

#include "support/pc_probe.h"

#include "pc_machine.h"

namespace pc {

VisiblePage visiblePage() {
  machine::PageLayout layout = machine::pageLayout();
  return {layout.columns, layout.rows, layout.stride, layout.cursorColumn, layout.cursorRow};
}

Region regionOfInterest() {
  // The array holds column, row, width and height in that order, widened here from 16 bits.
  const int16_t* region = machine::video.regionOfInterest;
  return {region[0], region[1], region[2], region[3]};
}

uint8_t attributeControllerRegister(uint8_t index) {
  // An index past the last register reads as 0 instead of running beyond the array.
  return index < machine::kAttributeRegisters ? machine::video.attribute[index] : 0;
}

bool alternatePrintScreenSelected() { return machine::video.alternatePrintScreen; }

uint32_t timer2Divisor() { return machine::speaker.timer2.divisor; }
uint8_t timer2Mode() { return machine::speaker.timer2.mode; }
bool speakerSounding() {
  // Comparing with the whole mask demands both bits; a plain nonzero test would already pass with
  // one of them set.
  return (machine::speaker.systemControl & machine::kSpeakerBits) == machine::kSpeakerBits;
}

}  // namespace pc
