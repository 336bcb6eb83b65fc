/*
 * Checks that folding and the comparison that ignores case affect just the letters A to Z and
 * leave bytes above 127 alone.
 */
#include "generate/letter_case.h"

#include <gtest/gtest.h>

#include <string>

TEST(LetterCase, FoldsOnlyTheLettersAToZ) {
  FixedText<32> text("Main.c \xE4\x81 x:\\Gfx");
  upperCase(text);
  EXPECT_EQ(std::string(text.c_str()), "MAIN.C \xE4\x81 X:\\GFX");
  lowerCase(text);
  EXPECT_EQ(std::string(text.c_str()), "main.c \xE4\x81 x:\\gfx");

  EXPECT_TRUE(equalIgnoringCase("C:\\SRC\\gfx.h", "c:\\src\\GFX.H"));
  EXPECT_FALSE(equalIgnoringCase("A.H", "A.HH"));
  EXPECT_FALSE(equalIgnoringCase("A.HH", "A.H"));
  // These bytes differ by 0x20, as a letter and its capital do, yet must stay unequal.
  EXPECT_FALSE(equalIgnoringCase("\xE4", "\xC4"));
  EXPECT_TRUE(equalIgnoringCase("", ""));
}
