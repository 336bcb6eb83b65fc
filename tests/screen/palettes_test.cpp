#include "screen/palettes.h"

#include <gtest/gtest.h>

#include "support/emulated_pc.h"

namespace {

using PalettesTest = EmulatedPcTest;

// A display without colours gets the attributes a monochrome adapter shows: what colour told
// is told by reverse video (0x70), underlining (0x01) and brightness (0x0F).
TEST_F(PalettesTest, AMonochromeDisplayGetsTheMonochromePalette) {
  EXPECT_EQ(palette().panels.rows[3], 0x4F);
  EXPECT_EQ(palette().mainScreen.boxHotKey, 0x14);
  display.setShowsColour(false);
  const Palette& mono = palette();
  EXPECT_EQ(mono.panels.rows[3], 0x70) << "the focused panel's cursor row in reverse";
  EXPECT_EQ(mono.mainScreen.boxHighlight, 0x70) << "the build mode in force in reverse";
  EXPECT_EQ(mono.mainScreen.boxHotKey, 0x01) << "hot-key letters underlined";
  EXPECT_EQ(mono.mainScreen.captionHotKey, 0x01);
  EXPECT_EQ(mono.panels.captionHotKey, 0x01);
  EXPECT_EQ(mono.prompts.ground, 0x07) << "windows told by their frames, not a reverse block";
  EXPECT_EQ(mono.dialogs.window, 0x07);
}

}  // namespace
