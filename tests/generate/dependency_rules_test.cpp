#include "generate/dependency_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden_files.h"

namespace {

std::string describe(const std::vector<DependencyRule>& rules) {
  std::string text;
  for (const DependencyRule& rule : rules) {
    text += rule.object + ":";
    for (const std::string& name : rule.names) text += " " + name;
    text += "\n";
  }
  return text;
}

TEST(DependencyRules, ReadsTheRulesAsTheWriterLaysThemOut) {
  EXPECT_EQ(describe(readDependencyRules(goldenFile("makefile"))),
            "main.obj: main.c main.h types.h\n"
            "gfx.obj: gfx.cpp main.h types.h gfx.h\n"
            "sound.obj: sound.asm sound.inc\n");
  // A rule wrapped onto continuation lines, a long object name, and lines that look alike.
  const char kMakefile[] =
      "C_OPT   = -I C:\\INC\r\n"
      "all : $(PROJ).cpe $(PROJ).exe\r\n\r\n"
      "longobjectname.obj : longobjectname.c a.h &\r\n\t\tb.h &\r\n\t\tc.h \r\n\r\n"
      ".c.obj :\r\n\tccpsx $(C_OPT) $[@\r\n"
      "$(PROJ).exe : $(PROJ).cpe\r\n"
      "#x.obj : y.c\r\n";
  EXPECT_EQ(describe(readDependencyRules(kMakefile)),
            "longobjectname.obj: longobjectname.c a.h b.h c.h\n");
}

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
