#include "app/script_progress.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptProgress, TheLineFitsTheTerminalWithoutWrapping) {
  struct Case {
    int done, total;
    const char* source;
    int columns;
    const char* expected;
  };
  const Case cases[] = {
      {0, 3, "MAIN.C", 80, "trelvan: 0 of 3 sources done, now MAIN.C"},
      {41, 250, "C:\\SRC\\GFX.CPP", 80, "trelvan: 41 of 250 sources done, now C:\\SRC\\GFX.CPP"},
      // One column stays free: a line that fills the last one wraps on some terminals.
      {0, 3, "MAIN.C", 40, "trelvan: 0 of 3 sources done, now MAIN."},
      {0, 3, "MAIN.C", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(progressLineText(c.done, c.total, c.source, c.columns), c.expected) << c.columns;
  }
}

}  // namespace
