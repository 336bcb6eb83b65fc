/*
 * Checks that folding and comparing by case touch only the letters of ASCII, in place on a fixed
 * text and between two strings.
 */
#include "platform/letter_case.h"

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
  // 0xE4 and 0xC4 differ by 0x20 just as 'a' and 'A' do, so a fold without a range check would
  // match them.
  EXPECT_FALSE(equalIgnoringCase("\xE4", "\xC4"));
  EXPECT_TRUE(equalIgnoringCase("", ""));

  EXPECT_TRUE(startsIgnoringCase("IncludeLib x", "includelib"));
  EXPECT_TRUE(startsIgnoringCase("include", "include"));
  EXPECT_TRUE(startsIgnoringCase("anything", ""));
  EXPECT_FALSE(startsIgnoringCase("inclu", "include"));
  EXPECT_FALSE(startsIgnoringCase("\xC9ncl", "\xE9ncl"));
}
