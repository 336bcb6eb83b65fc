/*
 * Checks that an arena hands out pointers to NUL-ended copies that stay valid and unchanged while
 * thousands more texts are added.
 */
#include "generate/include_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TextArena, KeepsEachTextWhereItIsAndEndedByANul) {
  TextArena texts;
  std::vector<std::pair<const char*, std::string>> kept;
  // Enough to fill several blocks, and one longer than a block.
  for (int i = 0; i < 20000; ++i) {
    std::string text = "INCLUDE\\LEVEL" + std::to_string(i % 10) + "\\H" + std::to_string(i) + ".H";
    kept.emplace_back(texts.keep(text.data(), text.size()), text);
    if (i % 7 == 0) kept.emplace_back(texts.keepJoined(text, " "), text + " ");
  }
  std::string longText(100000, 'x');
  kept.emplace_back(texts.keep(longText.data(), longText.size()), longText);
  kept.emplace_back(texts.keep("", 0), "");
  kept.emplace_back(texts.keepJoined("", ""), "");
  kept.emplace_back(texts.keepJoined(longText, "y"), longText + "y");
  // Compared only after the last addition: a block moved or overwritten as the arena grew would
  // show in an early text.
  for (const auto& [at, text] : kept) EXPECT_EQ(std::string(at), text);
}
