/*
 * Compares two makefile texts rule by rule and checks the list of differences reported, from no
 * change to rules added, altered and dropped.
 */
#include "generate/dependency_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DependencyRules, SaysWhatChangedRuleByRule) {
  const std::string kBefore =
      "main.obj      : main.c main.h \r\n\r\n"
      "gfx.obj       : gfx.cpp gfx.h old.h \r\n\r\n"
      "pad.obj       : pad.c pad.h types.h \r\n\r\n"
      "gone.obj      : gone.c \r\n\r\n";
  struct Case {
    std::string after;
    std::vector<std::string> expected;
  };
  // Names count by occurrence and position: a second main.h is reported as "+ main.h", while pad.h
  // and types.h swapped are only another order. Within a rule additions come before removals.
  // Rules of the new text are reported in its order, with the dropped gone.obj after them.
  const Case cases[] = {
      {kBefore, {}},
      // Only the bytes around the names differ: the same rules.
      {"main.obj : main.c &\n\t\tmain.h\ngfx.obj : gfx.cpp gfx.h old.h\n"
       "pad.obj : pad.c pad.h types.h\ngone.obj : gone.c\n",
       {}},
      {"main.obj      : main.c main.h \r\n\r\n"
       "gfx.obj       : gfx.cpp gfx.h new.h \r\n\r\n"
       "pad.obj       : pad.c types.h pad.h \r\n\r\n"
       "gone.obj      : gone.c \r\n\r\n",
       {"gfx.obj: + new.h - old.h", "pad.obj: the same names in another order"}},
      {"new.obj       : new.c types.h \r\n\r\n"
       "main.obj      : main.c main.h main.h \r\n\r\n"
       "gfx.obj       : gfx.cpp gfx.h old.h \r\n\r\n"
       "pad.obj       : pad.c pad.h types.h \r\n\r\n",
       {"new.obj: new rule: new.c types.h", "main.obj: + main.h",
        "gone.obj: no longer in the project"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describeRuleChanges(kBefore, c.after), c.expected) << c.after;
  }
}

}  // namespace
