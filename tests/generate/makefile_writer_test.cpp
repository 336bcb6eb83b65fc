
/*
 * Saves projects through the whole save path and checks the makefile that comes out, along with
 * the linker and batch files and the state of the screen. A test fills the global settings and the
 * program list first, then saves, then compares either the full text or single lines found by how
 * they start. The wrapping cases build their expected text from lists of name lengths, so the line
 * limits are tested without long literals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "screen/windows.h"
#include "support/golden_files.h"
#include "support/save_fixture.h"
#include "support/save_here.h"

namespace {

// The lines of a file written in text mode, without their CR LF ends; a line end without its
// CR is kept in the line, so that the test sees it.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // Text after the last CR LF counts as a line; a file that ends with CR LF adds no empty one.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string lineStartingWith(const std::string& text, const std::string& start) {
  for (const std::string& line : linesOf(text)) {
    // The first match wins, which matters for names such as CPP_OPT that the makefile sets in both
    // the debug and the release block.
    if (line.compare(0, start.size(), start) == 0) return line;
  }
  // The text returned names what was looked for, so a failed comparison explains itself.
  return "(no line " + start + ")";
}

class MakefileTest : public SaveTest {
 protected:
  std::string save() {
    EXPECT_EQ(saveHereStatus(), 0);
    return read(settings.makefilename.c_str());
  }
};

}  // namespace

TEST_F(MakefileTest, DemoProjectGivesTheGoldenFilesAndLeavesTheScreenAsItWas) {
  copyDemoProject();
  settingsState.banner.lines[0].assign("Makefile for demo");
  settingsState.banner.count = 1;
  settings.projectname.assign("demo");
  settings.batchfilename.assign("demo.bat");
  settings.resultmake = 1;
  // The debug options of the demo's makefile, which a start reads back.
  settings.c_option_d.assign("-O1 -D");
  settings.cpp_option_d.assign("-O1 -D");
  setProgramList({"MAIN.C", "GFX.CPP", "SOUND.ASM", "EXTRA.OBJ", "MYLIB.LIB"});
  ScreenCells before = screen();

  ASSERT_EQ(saveHereStatus(), 0);

  EXPECT_EQ(read("makefile"), goldenFile("makefile"));
  EXPECT_EQ(read("demo.lnk"), goldenFile("demo.lnk"));
  EXPECT_EQ(read("demo.bat"), goldenFile("demo.bat"));
  EXPECT_EQ(screen(), before);
  EXPECT_TRUE(tonesHeard().empty());
  EXPECT_TRUE(screensAtKeys().empty());
}

TEST_F(MakefileTest, SaveWithEveryWindowInUseClosesNoneOfThem) {
  copyDemoProject();
  settings.projectname.assign("demo");
  settings.batchfilename.assign("demo.bat");
  // Ten open windows leave no place for one of the save's own. It must carry on without a window,
  // and must not close one that it did not open.
  for (int16_t i = 0; i < 10; ++i) ASSERT_EQ(openWindow(i, i, 4, 3, 0x1F, BoxFrame), 0);
  ScreenCells covered = screen();

  EXPECT_EQ(saveHereStatus(), 0);
  EXPECT_EQ(windowState.windowStack.count, 10);
  EXPECT_TRUE(project.exists("demo.lnk"));
  EXPECT_TRUE(project.exists("demo.bat"));
  ScreenCells after = screen();
  for (int row = 0; row < 50; ++row) {
    if (row == 26) continue;  // the scan's progress line, drawn without its window
    EXPECT_EQ(rowText(after, row), rowText(covered, row)) << "row " << row;
  }
}

TEST_F(MakefileTest, EmptyListGivesBareListsAndNoRules) {
  settings.projectname.assign("empty");
  // With no banner the makefile still starts with the empty line that otherwise follows it. Empty
  // options and lists keep the blank after their equals sign.
  std::string expected =
      "\r\n"
      "PROJ   = empty\r\nDEBUG  = no\r\n\r\n.ERASE\r\n\r\n!ifeq DEBUG yes\r\n"
      "C_OPT   = -O1 -DDEBUG\r\nCPP_OPT = -O1 -DDEBUG\r\nASM_OPT = \r\n"
      "DEBUG_APPEND = @%append $(LNK) debug all\r\n!else\r\n"
      "C_OPT   = -O1\r\nCPP_OPT = -O1\r\nASM_OPT = \r\nDEBUG_APPEND = @rem\r\n!endif\r\n\r\n"
      "LNK_OPT = /c /m\r\nLNK     = $(PROJ).lnk\r\n\r\n"
      "OBJS    = \r\nLIBS    = \r\n\r\n"
      "all : $(PROJ).cpe $(PROJ).exe\r\n\r\n"
      ".c.obj :\r\n\tccpsx $(C_OPT) $[@\r\n\r\n"
      ".cpp.obj :\r\n\tccpsx $(CPP_OPT) $[@\r\n\r\n"
      ".asm.obj :\r\n\taspsx $(ASM_OPT) $[@\r\n\r\n"
      "$(PROJ).exe : $(PROJ).cpe\r\n\tcpe2x $(PROJ).cpe\r\n\r\n"
      "$(PROJ).cpe : $(OBJS) $(LNK) $(LIBS) makefile\r\n"
      "\t@echo \xDB\xDB Linking With Debug Option = $(DEBUG)\r\n"
      "\t@echo " +
      std::string(35, '\xDF') +
      "\r\n"
      "\tpsylink $(LNK_OPT) @$(LNK),$(PROJ).cpe,$(PROJ).sym,$(PROJ).map\r\n\r\n"
      "# End Of MakeFile..\r\n";
  EXPECT_EQ(save(), expected);
}

TEST_F(MakefileTest, WritesSettingsAsStored) {
  settings.projectname.assign("game");
  settings.debug = 1;
  settings.makefilename.assign("game.mak");
  settings.c_compiler.assign("cc %s 100%");  // never taken as a format
  settings.asm_option_r.assign("-g;x");
  settings.cpp_option_d.assign("");
  for (int i = 0; i < kBannerLines; ++i) settingsState.banner.lines[i].format("line %d", i + 1);
  settingsState.banner.count = kBannerLines;

  std::string text = save();
  std::vector<std::string> lines = linesOf(text);
  // Stops the test before the fixed indices below could run past the end of a makefile that came
  // out too short.
  ASSERT_GT(lines.size(), 22u);
  for (int i = 0; i < kBannerLines; ++i) EXPECT_EQ(lines[i], "#line " + std::to_string(i + 1));
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], "PROJ   = game");
  EXPECT_EQ(lines[22], "DEBUG  = yes");
  EXPECT_EQ(lineStartingWith(text, "CPP_OPT"), "CPP_OPT = ");  // debug block first
  // The text that follows pins the match to the release block, since the debug block goes on with
  // a different DEBUG_APPEND.
  EXPECT_NE(text.find("ASM_OPT = -g;x\r\nDEBUG_APPEND = @rem"), std::string::npos);
  EXPECT_EQ(lineStartingWith(text, "\tcc "), "\tcc %s 100% $(C_OPT) $[@");
  // The rule depends on the makefile by its configured name, so wmake links again after a save has
  // changed it.
  EXPECT_EQ(lineStartingWith(text, "$(PROJ).cpe :"),
            "$(PROJ).cpe : $(OBJS) $(LNK) $(LIBS) game.mak");
  EXPECT_TRUE(project.exists("game.mak"));
  EXPECT_TRUE(project.exists("game.lnk"));
}

TEST_F(MakefileTest, SelectsEntriesByKindWithLowerCaseNames) {
  project.write("SRC/UTIL.C", "int util;\r\n");
  settings.projectname.assign("kinds");
  setProgramList({"C:\\SRC\\UTIL.C", "README.TXT", "PAD.LIB", "START.OBJ", "MAIN.C", "MAIN.ASM",
                  "SHAPES.Cpp", "NOEXT"});

  std::string text = save();
  // MAIN.C and MAIN.ASM both yield main.obj, and the list holds it twice. README.TXT and NOEXT are
  // of no kind that goes into a list, while the mixed-case .Cpp is recognised.
  EXPECT_EQ(lineStartingWith(text, "OBJS"),
            "OBJS    = c:\\src\\util.obj start.obj main.obj main.obj shapes.obj ");
  EXPECT_EQ(lineStartingWith(text, "LIBS"), "LIBS    = pad.lib ");
  std::string rules = text.substr(text.find("all :"), text.find(".c.obj") - text.find("all :"));
  // START.OBJ is in the object list but gets no rule, having no source to be built from.
  EXPECT_EQ(rules,
            "all : $(PROJ).cpe $(PROJ).exe\r\n\r\n"
            "c:\\src\\util.obj : c:\\src\\util.c \r\n\r\n"  // a long name is neither cut nor padded
            "main.obj      : main.c \r\n\r\n"               // MAIN.C and MAIN.ASM do not exist here
            "main.obj      : main.asm \r\n\r\n"
            "shapes.obj    : shapes.cpp \r\n\r\n");
}

namespace {

struct WrapCase {
  const char* what;
  bool libraries;
  std::vector<int> lengths;             // of the names, extension included
  // An empty inner list stands for a line that holds no name, as when the first name does not fit
  // beside the head.
  std::vector<std::vector<int>> lines;  // which names each line of the list holds
};

std::string nameOfLength(int index, int length, const char* extension) {
  std::string name = std::to_string(index);
  // The leading index keeps the names distinct: index 13 with length 9 gives 13xxx and the
  // extension. Extensions must be four characters long, and length - 4 must not be less than the
  // digits of the index, or the unsigned subtraction wraps.
  name += std::string(static_cast<std::size_t>(length - 4) - name.size(), 'x');
  return name + extension;
}

std::string upper(std::string text) {
  // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
  // negative, hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TEST_F(MakefileTest, WrapsTheObjectAndLibraryLists) {
  const std::vector<int> tens(20, 9);
  // Counting a blank after each name, the first line has room for 69 columns of names: six of 9
  // take 60, and a seventh would make 70. An object continuation has room for 70 and so takes
  // seven, but a library continuation has room for 69 and takes six. A name too long for either
  // gets a line of its own.
  const WrapCase cases[] = {
      {"objects of 9",
       false,
       tens,
       {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18, 19}}},
      {"libraries of 9",
       true,
       tens,
       {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17}, {18, 19}}},
      {"first object fills the line", false, {68, 9}, {{0}, {1}}},
      {"first object of 69", false, {69, 9}, {{}, {0}, {1}}},
      {"first library of 69", true, {69}, {{}, {0}}},
      {"too long for a continuation", false, {9, 75, 9}, {{0}, {1}, {2}}},
      {"object continuation filled to 80", false, {60, 59, 9}, {{0}, {1, 2}}},
      {"library continuation filled to 80", true, {60, 58, 9}, {{0}, {1, 2}}},
      {"library continuation one past 80", true, {60, 59, 9}, {{0}, {1}, {2}}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.what);
    const char* extension = c.libraries ? ".lib" : ".obj";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      names.push_back(nameOfLength(static_cast<int>(i), c.lengths[i], extension));
    }
    std::vector<std::string> entries;
    for (const std::string& name : names) entries.push_back(upper(name));
    setProgramList(entries);
    settings.projectname.assign("wrap");

    std::string expected = c.libraries ? "LIBS    = " : "OBJS    = ";
    for (std::size_t line = 0; line < c.lines.size(); ++line) {
      // The ten blanks put the names of a continuation under the first name after the head.
      if (line > 0) expected += "&\r\n          ";
      for (int item : c.lines[line]) expected += names[static_cast<std::size_t>(item)] + " ";
    }
    // The library list follows the object list directly, while an empty line comes after the
    // libraries. Including these ends in the comparison shows that no further name or continuation
    // was written.
    expected += c.libraries ? "\r\n\r\n" : "\r\n";
    std::string text = save();
    std::size_t start = text.find(c.libraries ? "LIBS    = " : "OBJS    = ");
    EXPECT_EQ(text.substr(start, expected.size()), expected);
  }
}

// wmake reads a `$` as a macro: every name the makefile holds has each `$` doubled, the lists
// wrap by the names as written, and the linker file holds them as they are.
TEST_F(MakefileTest, NamesWithADollarAreWrittenDoubledAndWrappedAsWritten) {
  project.write("A$B.C", "#include \"x$y.h\"\r\n");
  project.write("X$Y.H", "");
  settings.projectname.assign("dollar");
  settings.makefilename.assign("make$");
  setProgramList({"A$B.C", "$TMP.ASM", "LIB$.LIB"});
  std::string text = save();
  EXPECT_EQ(lineStartingWith(text, "OBJS"), "OBJS    = a$$b.obj $$tmp.obj ");
  EXPECT_EQ(lineStartingWith(text, "LIBS"), "LIBS    = lib$$.lib ");
  EXPECT_EQ(lineStartingWith(text, "a$$b.obj"), "a$$b.obj      : a$$b.c x$$y.h ");
  // Padding to 13 columns counts the doubled dollars: $$tmp.obj is 9 wide as written and gets four
  // blanks before the " : ".
  EXPECT_EQ(lineStartingWith(text, "$$tmp.obj"), "$$tmp.obj     : $$tmp.asm ");
  EXPECT_EQ(lineStartingWith(text, "$(PROJ).cpe"), "$(PROJ).cpe : $(OBJS) $(LNK) $(LIBS) make$$");
  // The linker file is not read by wmake, so its names keep single dollars.
  const std::string linker = read("dollar.lnk");
  EXPECT_NE(linker.find("\tinclude a$b.obj\r\n\tinclude $tmp.obj\r\n"), std::string::npos);
  EXPECT_NE(linker.find("\tinclib lib$.lib\r\n"), std::string::npos);

  // 65 characters with four dollars are 69 written: too long for the head's line.
  const std::string name = "$$$$" + std::string(57, 'X') + ".OBJ";
  setProgramList({name});
  text = save();
  // By its own 65 characters the name would fit, since a first name of up to 68 stays beside the
  // head; the written 69 moves it to the next line.
  EXPECT_EQ(lineStartingWith(text, "OBJS"), "OBJS    = &");
  EXPECT_NE(text.find("OBJS    = &\r\n          $$$$$$$$" + std::string(57, 'x') + ".obj \r\n"),
            std::string::npos);
}
