/*
 * Runs a table of project names through projectNameFault, which gives nullptr for a usable name
 * and otherwise a text saying what is wrong with it.
 */
#include "config/project_name.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProjectNameFault, TakesADosNameThatTheBuildFilesHoldAsWritten) {
  struct Case {
    const char* name;
    const char* fault;  // nullptr: the name is taken
  };
  // Some names break several rules, so the rows also fix which fault is named: "SPACE SHOOTER" has
  // 13 characters but must report its blank, and "..\\..\\PWNED" has dots but must report its
  // directory.
  const Case cases[] = {
      {"DEMO", nullptr},
      {"3DMATH", nullptr},
      {"A-B_C!@", nullptr},
      {"(X)~{}'", nullptr},
      {"ABCDEFGH", nullptr},
      {"", "it is empty"},
      {"..\\..\\PWNED", "it has a directory"},
      {"\\TMP\\KEEP", "it has a directory"},
      {"SUB/KEEP", "it has a directory"},
      {"C:KEEP", "it has a drive"},
      {"GAME.V2", "it has an extension"},
      {"SPACE SHOOTER", "it holds a blank"},
      {"DEMO\t", "it holds a blank"},
      {"ABCDEFGHI", "it is longer than 8 characters"},
      {"A*B", "it holds a character DOS does not allow in a name"},
      // Names DOS allows that the makefile or the batch file would read otherwise.
      {"$(LNK)", "it holds a $, which wmake reads as a macro"},
      {"A$B", "it holds a $, which wmake reads as a macro"},
      {"A#B", "it holds a #, which wmake reads as a comment"},
      {"GAME&", "it holds a &, which wmake reads as a line's continuation"},
      {"100%", "it holds a %, which the batch file reads as a variable"},
  };
  for (const Case& c : cases) {
    const char* fault = projectNameFault(c.name);
    if (c.fault == nullptr) {
      EXPECT_EQ(fault, nullptr) << c.name << ": " << fault;
    } else {
      // ASSERT ends the test here on a null fault, since building a std::string from nullptr below
      // is undefined.
      ASSERT_NE(fault, nullptr) << c.name;
      // A substring match, so the fault may carry more wording around the expected phrase.
      EXPECT_NE(std::string(fault).find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
  }
}
