/*
 * Checks how listName turns a bare file name into a Program List entry: the name alone when the
 * current directory equals the start directory, otherwise the current directory in front of it.
 * Both directories are globals, so each case sets them before the call. The text comes back
 * through the first argument, and the return value tells whether it fitted.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/file_list.h"
#include "project/program_list_operations.h"
#include "support/fresh_state.h"

using ListNameTest = FreshStateTest;

TEST_F(ListNameTest, BareInTheStartDirectoryElseTheFullPath) {
  struct Case {
    const char* start;
    const char* current;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\PROJ", "C:\\PROJ", "MAIN.C"},
      {"C:\\PROJ", "C:\\PROJ\\SRC", "C:\\PROJ\\SRC\\MAIN.C"},
      {"C:\\PROJ", "D:\\", "D:\\MAIN.C"},  // a root already ends in a backslash
      {"C:\\", "C:\\", "MAIN.C"},
      {"C:\\PROJ", "c:\\proj", "c:\\proj\\MAIN.C"},  // compared exactly
  };
  for (const Case& c : cases) {
    startPlace.startDirectory.assign(c.start);
    fileListState.currentDirectoryInfo.currentDirectory.assign(c.current);
    FixedText<127> name;
    EXPECT_TRUE(listName(name, "MAIN.C")) << c.current;
    EXPECT_EQ(std::string(name.c_str()), c.expected) << c.current;
  }
}

TEST_F(ListNameTest, ANameThatWouldNotFitIsRefusedAndLeftEmpty) {
  startPlace.startDirectory.assign("C:\\PROJ");
  // 115 characters of directory + '\' + "MAIN.C" (6) = 122 fits; 121 + 1 + 6 = 128 does not.
  std::string fits = "C:\\" + std::string(112, 'D');
  std::string tooLong = "C:\\" + std::string(118, 'D');
  // One target serves three calls in a row, so the refusal at the end has to wipe the 126
  // characters stored by the call before it.
  FixedText<127> name("OLD");

  fileListState.currentDirectoryInfo.currentDirectory.assign(fits.c_str());
  EXPECT_TRUE(listName(name, "MAIN.C"));
  EXPECT_EQ(std::string(name.c_str()), fits + "\\MAIN.C");

  std::string exact = "C:\\" + std::string(116, 'D');  // 119 + 1 + 6 = 126, the whole entry
  fileListState.currentDirectoryInfo.currentDirectory.assign(exact.c_str());
  EXPECT_TRUE(listName(name, "MAIN.C"));
  EXPECT_EQ(name.length(), 126u);

  fileListState.currentDirectoryInfo.currentDirectory.assign(tooLong.c_str());
  EXPECT_FALSE(listName(name, "MAIN.C"));
  EXPECT_TRUE(name.empty());
}
