#include <gtest/gtest.h>

#include <string>

#include "browser/file_list.h"
#include "project/program_list.h"

TEST(FileKindOf, ClassifiesByTheTextAfterTheLastDot) {
  struct Case {
    const char* name;
    FileKind kind;
  };
  const Case cases[] = {
      {"MAIN.C", KindC},
      {"main.c", KindC},
      {"GAME.CPP", KindCpp},
      {"game.Cpp", KindCpp},
      {"UTIL.ASM", KindAsm},
      {"START.OBJ", KindObj},
      {"PAD.LIB", KindLib},
      {"GAME.H", KindUnknown},
      {"MAKEFILE", KindUnknown},
      {"NAME.", KindUnknown},    // empty extension
      {"A.C.BAK", KindUnknown},  // only the last dot counts
      {"ARCHIVE.LIB.C", KindC},
      {"C:\\SRC.C\\MAKEFILE", KindUnknown},  // the dot of a directory: extension "C\MAKEFILE"
      {"C:\\SRC.D\\MAIN.C", KindC},
      {"X.CP", KindUnknown},
      {"X.CPPX", KindUnknown},
      {"X.\xE3", KindUnknown},  // bytes above 127 are not folded
      {"", KindUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(fileKindOf(c.name), c.kind) << c.name;
}

TEST(ReplaceExtension, ReplacesTheTextAfterTheLastDot) {
  struct Case {
    const char* source;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {
      {"MAIN.C", "obj", "MAIN.obj"},
      {"MAKEFILE", "obj", "MAKEFILE.obj"},
      {"GAME", "bat", "GAME.bat"},
      {"C:\\SRC.D\\MAIN", "obj", "C:\\SRC.obj"},  // the last dot may lie in the directory part
      {"A.B.C", "LIB", "A.B.LIB"},
      {"NAME.", "C", "NAME.C"},
      {"", "obj", ".obj"},
  };
  for (const Case& c : cases) {
    FixedText<127> destination;
    EXPECT_TRUE(replaceExtension(destination, c.source, c.extension)) << c.source;
    EXPECT_EQ(std::string(destination.c_str()), c.expected) << c.source;
  }
}

TEST(ReplaceExtension, WorksInPlaceAndCutsAtTheField) {
  FixedText<127> name("GAME.CPP");
  EXPECT_TRUE(replaceExtension(name, name.c_str(), "obj"));
  EXPECT_EQ(std::string(name.c_str()), "GAME.obj");

  FixedText<8> small;
  EXPECT_FALSE(replaceExtension(small, "LONGNAME.C", "obj"));
  EXPECT_EQ(std::string(small.c_str()), "LONGNAM");
  EXPECT_FALSE(replaceExtension(small, "ABCDE.C", "obj"));  // "ABCDE.obj" is one too long
  EXPECT_EQ(std::string(small.c_str()), "ABCDE.o");
}

TEST(FileNamePart, IsTheTextAfterTheLastBackslash) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"MAIN.C", "MAIN.C"}, {"C:\\SRC\\MAIN.C", "MAIN.C"}, {"C:\\MAIN.C", "MAIN.C"},
      {"C:\\SRC\\", ""},    {"C:MAIN.C", "C:MAIN.C"},      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(fileNamePart(c.path)), c.expected) << c.path;
}

class ListNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedStart_ = startDirectory;
    savedInfo_ = currentDirectoryInfo;
  }
  void TearDown() override {
    startDirectory = savedStart_;
    currentDirectoryInfo = savedInfo_;
  }

 private:
  FixedText<260> savedStart_;
  DirectoryInfo savedInfo_;
};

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
    startDirectory.assign(c.start);
    currentDirectoryInfo.currentDirectory.assign(c.current);
    FixedText<127> name;
    EXPECT_TRUE(listName(name, "MAIN.C")) << c.current;
    EXPECT_EQ(std::string(name.c_str()), c.expected) << c.current;
  }
}

TEST_F(ListNameTest, ANameThatWouldNotFitIsRefusedAndLeftEmpty) {
  startDirectory.assign("C:\\PROJ");
  // 115 characters of directory + '\' + "MAIN.C" (6) = 122 fits; 121 + 1 + 6 = 128 does not.
  std::string fits = "C:\\" + std::string(112, 'D');
  std::string tooLong = "C:\\" + std::string(118, 'D');
  FixedText<127> name("OLD");

  currentDirectoryInfo.currentDirectory.assign(fits.c_str());
  EXPECT_TRUE(listName(name, "MAIN.C"));
  EXPECT_EQ(std::string(name.c_str()), fits + "\\MAIN.C");

  std::string exact = "C:\\" + std::string(116, 'D');  // 119 + 1 + 6 = 126, the whole entry
  currentDirectoryInfo.currentDirectory.assign(exact.c_str());
  EXPECT_TRUE(listName(name, "MAIN.C"));
  EXPECT_EQ(name.length(), 126u);

  currentDirectoryInfo.currentDirectory.assign(tooLong.c_str());
  EXPECT_FALSE(listName(name, "MAIN.C"));
  EXPECT_TRUE(name.empty());
}
