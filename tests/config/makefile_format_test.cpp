#include "config/makefile_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "config/makefile_reader.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/golden_files.h"
#include "support/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

std::string describe(const std::vector<DependencyRule>& rules) {
  std::string text;
  for (const DependencyRule& rule : rules) {
    text += rule.object + ":";
    for (const std::string& name : rule.names) text += " " + name;
    text += "\n";
  }
  return text;
}

// The line ends of a file: each "\n" of the format's texts as CR LF.
std::string inFile(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

// A makefile built from the format's own pieces, as the writers lay it out.
class MakefileText {
 public:
  void comment(const std::string& text) { text_ += std::string(1, kCommentMark) + text + "\n"; }
  void variable(MakefileVariable variable, const std::string& value) {
    text_ += variableHead(variable) + value + "\n";
  }
  void list(const ListLayout& layout, const Names& names) {
    text_ += variableHead(layout.variable);
    int16_t width = layout.headWidth;
    for (const std::string& name : names) {
      if (countName(width, name.size(), layout.continuationWidth)) text_ += kListContinuation;
      text_ += name + " ";
    }
    text_ += "\n";
  }
  void all() { text_ += std::string(variableHead(VarAll)) + "$(PROJ).cpe $(PROJ).exe\n\n"; }
  void rule(const std::string& object, const std::string& source, const Names& includes) {
    RuleHead head;
    int16_t width = formatRuleHead(head, object.c_str(), source.c_str());
    text_ += head.c_str();
    for (const std::string& name : includes) {
      text_ += name + " ";
      if (countName(width, name.size(), kRuleContinuationWidth)) text_ += kRuleContinuation;
    }
    text_ += "\n\n";
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

Names numbered(const std::string& stem, int count, const std::string& extension) {
  Names names;
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(10 + i) + extension);
  return names;
}

class MakefileFormat : public FreshStateTest {
 protected:
  void SetUp() override {
    FreshStateTest::SetUp();
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + root.path()).c_str(), root.path().c_str(),
                                 root.pathOf("trelvan").c_str(), error))
        << error;
  }

  TempDir root;
};

// Every construct written with the format's pieces reads back through the makefile reader and
// the reading of rules: the two sides agree on heads, marks, wrapping and continuation lines.
TEST_F(MakefileFormat, WhatItsPiecesWriteReadsBack) {
  const Names objects = numbered("c:\\src\\module", 12, ".obj");
  const Names libraries = numbered("library", 14, ".lib");
  const Names includes = numbered("c:\\include\\header", 9, ".h");
  MakefileText makefile;
  makefile.comment("PROJ = not this one");
  makefile.variable(VarProj, "my game");
  makefile.variable(VarDebug, "yes");
  makefile.variable(VarCOpt, "-O0 -g");
  makefile.variable(VarCppOpt, "-O0");
  makefile.variable(VarAsmOpt, "-d");
  makefile.variable(VarCOpt, "-O2");
  makefile.variable(VarCppOpt, "-O3");
  makefile.variable(VarAsmOpt, "");
  makefile.list(kObjectList, objects);
  makefile.list(kLibraryList, libraries);
  makefile.all();
  makefile.rule(objects[0], "c:\\src\\module10.cpp", includes);
  makefile.rule(objects[1], "c:\\src\\module11.asm", {"a.inc"});
  const std::string text = makefile.text();
  // The lists and the first rule are long enough to wrap, more than once.
  ASSERT_GE(std::count(text.begin(), text.end(), kContinuationMark), 5) << text;

  root.write("makefile", inFile(text));
  readMakefile("makefile");
  EXPECT_STREQ(settings.projectname.c_str(), "my game");
  EXPECT_EQ(settings.debug, 1);
  EXPECT_STREQ(settings.c_option_d.c_str(), "-O0 -g");
  EXPECT_STREQ(settings.cpp_option_d.c_str(), "-O0");
  EXPECT_STREQ(settings.asm_option_d.c_str(), "-d");
  EXPECT_STREQ(settings.c_option_r.c_str(), "-O2");
  EXPECT_STREQ(settings.cpp_option_r.c_str(), "-O3");
  EXPECT_STREQ(settings.asm_option_r.c_str(), "");
  Names expected = {"C:\\SRC\\MODULE10.CPP", "C:\\SRC\\MODULE11.ASM"};
  for (std::size_t i = 2; i < objects.size(); ++i) {
    expected.push_back("C:\\SRC\\MODULE" + std::to_string(10 + i) + ".OBJ");
  }
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    expected.push_back("LIBRARY" + std::to_string(10 + i) + ".LIB");
  }
  Names entries;
  for (int16_t i = 0; i < settings.programcount; ++i)
    entries.push_back(programList.entries[i].c_str());
  EXPECT_EQ(entries, expected);

  std::string rules = objects[0] + ": c:\\src\\module10.cpp";
  for (const std::string& name : includes) rules += " " + name;
  rules += "\n" + objects[1] + ": c:\\src\\module11.asm a.inc\n";
  EXPECT_EQ(describe(readDependencyRules(inFile(text))), rules);
}

TEST(MakefileRules, AreReadAsTheWriterLaysThemOut) {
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

TEST(MakefileRules, OneLineIsARuleOnlyWithItsObjectAndColon) {
  struct Case {
    const char* line;
    const char* rule;  // as describe gives it; "" for no rule
  };
  const Case cases[] = {
      {"main.obj      : main.c main.h ", "main.obj: main.c main.h\n"},
      {"d:\\engine\\render.obj : d:\\engine\\render.c",
       "d:\\engine\\render.obj: d:\\engine\\render.c\n"},
      {"a.obj : a.c b.h &\r", "a.obj: a.c b.h\n"},  // the mark of a line that goes on
      {"a.obj :a.c", "a.obj: a.c\n"},
      {"a.obj :", "a.obj:\n"},
      {"a.obj: a.c", ""},  // the object runs to its blank
      {"a.obj a.c", ""},
      {"\ta.obj : a.c", ""},
      {"#a.obj : a.c", ""},
      {".c.obj :", ""},
      {"$(PROJ).exe : $(PROJ).cpe", ""},
      {"!ifeq DEBUG yes", ""},
      {"all : $(PROJ).cpe", ""},
      {"", ""},
      // A name's dollars are doubled; read back, each pair is one `$` again.
      {"a$$b.obj      : a$$b.c x$$y.h ", "a$b.obj: a$b.c x$y.h\n"},
      {"$$tmp.obj     : $$tmp.c $$$$.h", "$tmp.obj: $tmp.c $$.h\n"},
      {"$tmp.obj : $tmp.c", ""},  // a macro's target, as the writer never writes a name
      {"a$b.obj : a$b.c", "a$b.obj: a$b.c\n"},  // a lone `$` of a hand-made makefile stands
  };
  for (const Case& c : cases) {
    DependencyRule rule;
    bool read = readRuleLine(c.line, rule);
    EXPECT_EQ(read ? describe({rule}) : "", c.rule) << c.line;
  }
}

TEST(MakefileRules, ListTheirFilesEachOnceInTheOrderFirstListed) {
  const std::string longName(kLongestRuleName, 'x');
  const std::string tooLong(kLongestRuleName + 1, 'y');
  struct Case {
    std::string makefile;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      // The writer's layout: continuation lines, a rule without includes, other lines passed
      // over, a header of two rules listed once.
      {"PROJ   = demo\n\nOBJS    = s1.obj &\n          s2.obj \n\nall : $(PROJ).cpe\n\n"
       "s1.obj        : s1.c h0.h h1.h &\n\t\th2.h \n\n"
       "s2.obj        : s2.c \n\n"
       "s3.obj        : s3.asm h1.h boot.inc \n\n"
       ".c.obj :\n\tccpsx $(C_OPT) $[@\n\n$(PROJ).exe : $(PROJ).cpe\n\tcpe2x $(PROJ).cpe\n"
       "$(PROJ).cpe : $(OBJS) $(LNK) $(LIBS) makefile\n# End Of MakeFile..\n",
       {"s1.c", "h0.h", "h1.h", "h2.h", "s2.c", "s3.asm", "boot.inc"}},
      {"a.obj : a.c inc\\a.h &\r\n\t\tb.h \r\n\r\nb.obj : b.c\r\n",
       {"a.c", "inc\\a.h", "b.h", "b.c"}},
      {"a$$b.obj      : a$$b.c x$$y.h $$$$.h \n", {"a$b.c", "x$y.h", "$$.h"}},
      {"a.obj : a.c x$$y.h x$y.h x$$y.h\nb.obj : b.c x$$y.h a.c\n", {"a.c", "x$y.h", "b.c"}},
      // Lines that name nothing, or no rule.
      {"", {}},
      {"a.obj :\n:\n : a.c\n\t\tb.h\n&\n#a.obj : a.c\n", {}},
      {"\n\n\n", {}},
      // Names longer than any a rule lists are passed over, those at the limit kept.
      {"a.obj : " + tooLong + " " + longName + " " + tooLong + "\n", {longName}},
      // A continuation with no line after it.
      {"a.obj : a.c &", {"a.c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(filesOfRules(c.makefile, 100), c.files) << c.makefile;
  }
  // Thousands of names: only the first `most` files are given, duplicates not counted.
  std::string many = "a.obj : a.c a.c";
  for (int i = 0; i < 5000; ++i) many += " h" + std::to_string(i) + ".h a.c";
  std::vector<std::string> first = filesOfRules(many, 3);
  EXPECT_EQ(first, (std::vector<std::string>{"a.c", "h0.h", "h1.h"}));
  EXPECT_EQ(filesOfRules(many, 100000).size(), 5001u);
  EXPECT_TRUE(filesOfRules(many, 0).empty());
}

TEST(MakefileValues, DoublesEachDollarButAMacroOrAPairAndReadsBackWhatWritesTheSame) {
  struct Case {
    const char* value;
    const char* written;
    const char* read;  // of the written text
  };
  const Case cases[] = {
      {"", "", ""},
      {"-O2", "-O2", "-O2"},
      {"-Xo$80010000", "-Xo$$80010000", "-Xo$80010000"},
      {"$", "$$", "$"},
      {"$(CFLAGS)$x", "$(CFLAGS)$$x", "$(CFLAGS)$x"},
      {"a$$b", "a$$b", "a$b"},
      // A pair, then one alone: one `$` fewer would be written as one pair.
      {"$$$", "$$$$", "$$$"},
      {"$$$$", "$$$$", "$$$"},
      // Before `(` a run ends in a macro's `$`; with one `$` fewer the macro would change.
      {"$$(X)", "$$(X)", "$$(X)"},
      {"$$$(X)", "$$$(X)", "$$$(X)"},
  };
  for (const Case& c : cases) {
    MakefileValue written;
    doubleDollars(c.value, written);
    EXPECT_EQ(std::string(written.c_str()), c.written) << c.value;
    FixedText<127> read;
    undoubleDollars((std::string(written.c_str()) + "\r\nnext").c_str(), read);
    EXPECT_EQ(std::string(read.c_str()), c.read) << c.value;
  }

  // Texts that the writer does not write (a hand-edited makefile) read with each run kept.
  const std::pair<const char*, const char*> handWritten[] = {
      {"$8", "$8"}, {"$$$8", "$$$8"}, {"x$", "x$"}};
  for (const auto& [text, read] : handWritten) {
    FixedText<127> value;
    undoubleDollars(text, value);
    EXPECT_STREQ(value.c_str(), read) << text;
  }

  FixedText<4> cut;
  undoubleDollars("a$$bcdef", cut);  // never past the field
  EXPECT_EQ(std::string(cut.c_str()), "a$b");
}

// Every value of up to 8 characters of `$`, `(` and another: what its written form reads back
// as is written the same again, and is no longer than the value, so that a field it filled
// holds it whole.
TEST(MakefileValues, AWrittenValueReadBackIsWrittenTheSameAndNoLonger) {
  const char letters[] = {'$', '(', 'x'};
  for (int length = 0; length <= 8; ++length) {
    int combinations = 1;
    for (int i = 0; i < length; ++i) combinations *= 3;
    for (int number = 0; number < combinations; ++number) {
      std::string value;
      for (int i = 0, rest = number; i < length; ++i, rest /= 3) value += letters[rest % 3];
      MakefileValue written;
      doubleDollars(value.c_str(), written);
      FixedText<127> read;
      undoubleDollars(written.c_str(), read);
      MakefileValue again;
      doubleDollars(read.c_str(), again);
      ASSERT_STREQ(again.c_str(), written.c_str()) << value << " read back as " << read.c_str();
      ASSERT_LE(read.length(), value.size()) << value;
    }
  }
}

// A name holds no macro: every `$` is doubled, at its start, in its middle, at its end and in a
// pair alike, and the written name reads back as the name.
TEST(MakefileNames, DoubleEveryDollarAndReadBackAsTheName) {
  struct Case {
    const char* name;
    const char* written;
  };
  const Case cases[] = {
      {"", ""},
      {"main.obj", "main.obj"},
      {"$tmp.h", "$$tmp.h"},
      {"a$b.obj", "a$$b.obj"},
      {"lib$", "lib$$"},
      {"a$$b.c", "a$$$$b.c"},
      {"$(x).c", "$$(x).c"},  // no macro, unlike an option
      {"d:\\src$\\a$.c", "d:\\src$$\\a$$.c"},
  };
  for (const Case& c : cases) {
    MakefileName written;
    doubleNameDollars(c.name, written);
    EXPECT_STREQ(written.c_str(), c.written) << c.name;
    EXPECT_EQ(undoubleNameDollars(written.c_str()), c.name) << c.name;
  }

  // The longest include path, all dollars, fits doubled whole.
  const std::string dollars(FixedText<256>::kCapacity, '$');
  MakefileName written;
  doubleNameDollars(dollars.c_str(), written);
  EXPECT_EQ(std::string(written.c_str()), std::string(2 * dollars.size(), '$'));
}

// The head pads and counts the object and the source as written, doubled.
TEST(MakefileNames, ARuleHeadDoublesItsNamesAndCountsThemWritten) {
  struct Case {
    const char* object;
    const char* source;
    const char* head;
  };
  const Case cases[] = {
      {"main.obj", "main.c", "main.obj      : main.c "},
      {"a$b.obj", "a$b.c", "a$$b.obj      : a$$b.c "},
      {"$$$$$$.obj", "$.c", "$$$$$$$$$$$$.obj : $$.c "},
  };
  for (const Case& c : cases) {
    RuleHead head;
    int16_t width = formatRuleHead(head, c.object, c.source);
    EXPECT_STREQ(head.c_str(), c.head) << c.object;
    EXPECT_EQ(width, static_cast<int16_t>(std::strlen(c.head))) << c.object;
  }

  // Two of the longest derived names, all dollars, fit doubled.
  const std::string longest(FixedText<131>::kCapacity, '$');
  RuleHead head;
  formatRuleHead(head, longest.c_str(), longest.c_str());
  EXPECT_EQ(std::string(head.c_str()), std::string(2 * longest.size(), '$') + " : " +
                                           std::string(2 * longest.size(), '$') + " ");
}

}  // namespace
