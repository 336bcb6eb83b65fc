/*
 * Runs tables of lines and names through the helpers that find an include directive, cut the file
 * name out of what follows it and take the directory off a DOS name. The two finders return a
 * pointer to the rest of the line, or null without a directive. Names and directories are written
 * into a FixedText field of the caller.
 */
#include "generate/include_directives.h"

#include <gtest/gtest.h>

#include <string>

// The text expected starts straight after the seven letters and keeps its blanks, quotes and line
// end, so "#include" alone gives an empty text, not null.
TEST(CIncludeText, FindsTheDirectiveAsWritten) {
  struct Case {
    const char* line;
    const char* text;  // nullptr: no directive
  };
  const Case cases[] = {
      {"#include \"a.h\"\r\n", " \"a.h\"\r\n"},
      {"  #  include \"a.h\"\r\n", " \"a.h\"\r\n"},
      {"\t#\tinclude<b.h>", "<b.h>"},
      {"#includes x.h", "s x.h"},  // nothing is required after the seven letters
      {"#include", ""},
      {"#INCLUDE \"a.h\"", nullptr},  // compared in lower case, as written
      {"#Include \"a.h\"", nullptr},
      {"x #include \"a.h\"", nullptr},
      {"// #include \"a.h\"", nullptr},
      {"#define include", nullptr},
      {"#inclu", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const char* text = cIncludeText(c.line);
    if (c.text == nullptr) {
      EXPECT_EQ(text, nullptr) << c.line;
    } else {
      ASSERT_NE(text, nullptr) << c.line;
      EXPECT_EQ(std::string(text), c.text) << c.line;
    }
  }
}

TEST(AsmIncludeText, FindsIncludeAndIncludelib) {
  struct Case {
    const char* line;  // already in lower case, as the scan gives it
    const char* text;
    // True for includelib, whose first letters are also include: matched as the shorter word, it
    // would leave "lib libsn.lib" as the text.
    bool library;
  };
  const Case cases[] = {
      {"\tinclude sound.inc\r\n", " sound.inc\r\n", false},
      {"include \"gte.inc\"", " \"gte.inc\"", false},
      {"        includelib libsn.lib", " libsn.lib", true},
      {"includelib", "", true},
      {"include_x y", "_x y", false},
      {"\tINCLUDE X.INC", " X.INC", false},
      {"IncludeLib LIBSN.LIB", " LIBSN.LIB", true},
      {"INCLUDE\xC9 x", "\xC9 x", false},  // only A to Z have a case
      {"\xC9NCLUDE x", nullptr, false},
      {"; include x.inc", nullptr, false},
      {"label: include x.inc", nullptr, false},
      {"#include x.inc", nullptr, false},
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the answer, so a call that finds a directive but leaves the flag
    // unset fails.
    bool library = !c.library;
    const char* text = asmIncludeText(c.line, library);
    if (c.text == nullptr) {
      EXPECT_EQ(text, nullptr) << c.line;
    } else {
      ASSERT_NE(text, nullptr) << c.line;
      EXPECT_EQ(std::string(text), c.text) << c.line;
      EXPECT_EQ(library, c.library) << c.line;
    }
  }
}

// An opening quote lets blanks into the name, which then runs to the next quote or the line end; a
// bare name stops at a blank or tab too. Angle brackets are no quotes and stay in the name.
TEST(ExtractIncludeName, TakesTheQuotedOrBareNameUpToTheLineEnd) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {" \"gte.inc\"\r\n", "gte.inc"},
      {" gte.inc\r\n", "gte.inc"},
      {"\t gte.inc ; remark", "gte.inc"},
      {"\tgte.inc\tx", "gte.inc"},
      {" <stdio.h>\r\n", "<stdio.h>"},
      {" \"with blank.h\" x", "with blank.h"},
      {" \"unclosed.h\r\n", "unclosed.h"},
      {" \"unclosed.h", "unclosed.h"},
      {" gte.inc\n", "gte.inc"},  // a bare line feed ends a name as a carriage return does
      {" \"gte.inc\n", "gte.inc"},
      {" gte.inc", "gte.inc"},  // the end of the text ends it too
      {"\"\"", ""},
      {"   \r\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    FixedText<256> name;
    extractIncludeName(c.text, name);
    EXPECT_EQ(std::string(name.c_str()), c.name) << c.text;
  }
}

TEST(ExtractIncludeName, NeverWritesPastTheField) {
  // Room for seven characters and the NUL, so the thirteen of abcdefghijk.h are cut to abcdefg.
  FixedText<8> name;
  extractIncludeName(" \"abcdefghijk.h\"", name);
  EXPECT_EQ(std::string(name.c_str()), "abcdefg");
}

TEST(DirectoryPrefix, IsTheDirectoryOfANameWithADriveLetter) {
  struct Case {
    const char* name;
    const char* prefix;
  };
  const Case cases[] = {
      {"C:\\SRC\\GFX.CPP", "C:\\SRC\\"},
      {"C:\\GFX.CPP", "C:\\"},
      {"D:\\A\\B\\C\\X.H", "D:\\A\\B\\C\\"},
      {"C:X.H", "C:"},       // a drive without a directory: the drive itself
      {"SRC\\GFX.CPP", ""},  // relative names are looked up from the current directory
      {"MAIN.C", ""},
      {"\\SRC\\MAIN.C", ""},
      {"C", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    FixedText<256> prefix;
    directoryPrefix(c.name, prefix);
    EXPECT_EQ(std::string(prefix.c_str()), c.prefix) << c.name;
  }
}
