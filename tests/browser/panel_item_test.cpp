/*
 * Checks how splitPanelItem cuts a text into a base of at most eight characters, a separator and
 * an extension of at most three. Each row gives the text, the separator to use when it has no dot,
 * and the three parts expected.
 */
#include "browser/panel_item.h"

#include <gtest/gtest.h>

#include <string>

TEST(SplitPanelItem, SplitsAtTheFirstDotIntoFieldsOfEightAndThree) {
  struct Case {
    const char* text;
    char separatorWithoutDot;
    const char* base;
    char separator;
    const char* extension;
  };
  const Case cases[] = {
      {"MAIN.C", ' ', "MAIN", '.', "C"},
      {"GAME.CPP", ' ', "GAME", '.', "CPP"},
      {"LONGNAMES.C", ' ', "LONGNAME", '.', "C"},  // the base shows 8 characters
      {"A.ABCD", ' ', "A", '.', "ABC"},            // the extension 3
      {"A.B.C", ' ', "A", '.', "B.C"},             // split at the first '.'
      {"..", ' ', "", '.', "."},
      {"[- C -]", ' ', "[- C -]", ' ', ""},
      {"MAKEFILE", ' ', "MAKEFILE", ' ', ""},
      {"MAKEFILE", '.', "MAKEFILE", '.', ""},  // the Program List keeps its '.'
      {"VERYLONGNAME", ' ', "VERYLONG", ' ', ""},
      {"", '.', "", '.', ""},
  };
  for (const Case& c : cases) {
    // The separator passed in comes back only for a text without a dot: "MAKEFILE" gives '.' or '
    // ' as asked.
    PanelItem item = splitPanelItem(c.text, c.separatorWithoutDot);
    EXPECT_EQ(std::string(item.base.c_str()), c.base) << c.text;
    EXPECT_EQ(item.separator, c.separator) << c.text;
    EXPECT_EQ(std::string(item.extension.c_str()), c.extension) << c.text;
  }
}
