/*
 * Checks that FixedText<N> keeps at most N - 1 characters and a closing zero, cutting longer text
 * and returning false when it does.
 */
#include "platform/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(FixedText, StartsEmptyWithEveryByteZero) {
  FixedText<8> text;
  EXPECT_TRUE(text.empty());
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(text[i], '\0');
}

TEST(FixedText, CutsAtTheFieldAndSaysSo) {
  struct Case {
    std::string first;
    std::string appended;
    std::string expected;
    bool whole;
  };
  const Case cases[] = {
      {"abc", "", "abc", true},           {"abcdefg", "", "abcdefg", true},  // exactly the capacity
      {"abcdefgh", "", "abcdefg", false},                                    // one past it
      {"abc", "defg", "abcdefg", true},   {"abc", "defgh", "abcdefg", false},
  };
  for (const Case& c : cases) {
    FixedText<8> text;
    bool whole = text.assign(c.first.c_str());
    // Only the last call's result counts: "abc" fits, but adding "defgh" makes eight characters
    // and is cut to seven.
    if (!c.appended.empty()) whole = text.append(c.appended.c_str());
    EXPECT_EQ(text.c_str(), c.expected) << c.first << "+" << c.appended;
    EXPECT_EQ(whole, c.whole) << c.first << "+" << c.appended;
  }
}

TEST(FixedText, FormatIsBoundedAndAssignMayOverlap) {
  FixedText<6> text;
  // The full text 12345-x needs seven places and five are free.
  EXPECT_FALSE(text.format("%d-%s", 12345, "x"));
  EXPECT_EQ(text.c_str(), std::string("12345"));
  // The source lies inside the text's own buffer, so the copy must cope with overlap.
  text.assign(text.c_str() + 2);
  EXPECT_EQ(text.c_str(), std::string("345"));
  EXPECT_EQ(text[100], '\0');
}
