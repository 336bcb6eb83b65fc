#include "screen/palettes.h"

namespace {

const Palette kColourPalette{};

}  // namespace

const Palette& palette() { return kColourPalette; }
