/*
 * Checks isForeignMakefile, which takes a makefile for the tool's own if reading it comes upon a
 * PROJ line. The fixture mounts a temporary directory as drive C: and makes it the current one, so
 * bare names such as "makefile" are found there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "config/makefile_reader.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "project/program_list.h"
#include "support/child_process.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

class ForeignMakefile : public FreshStateTest {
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

}  // namespace

TEST_F(ForeignMakefile, OnlyAMakefileWhoseReadingFindsNoProjLineIsForeign) {
  struct Case {
    const char* what;
    std::string content;
    bool foreign;
  };
  // Reading stops at the all line or at $(LNK), so a PROJ line behind either is not seen. An OBJS
  // list continued with & does not stop it. A file with no bytes is not foreign, but one with only
  // blank lines is.
  const Case cases[] = {
      {"the tool's own", "#banner\r\n\r\nPROJ   = demo\r\nDEBUG  = no\r\n", false},
      {"the tool's own, with a byte order mark and bare CRs",
       "\xEF\xBB\xBF#banner\r\rPROJ   = demo\r", false},
      {"an empty file", "", false},
      {"a GNU make makefile", "CC = gcc\nall: x\n\tcc -o x x.c\n", true},
      {"blank lines only", "\r\n\r\n", true},
      {"PROJ in small letters", "proj = demo\r\n", true},
      {"PROJ without its =", "PROJ demo\r\n", true},
      {"PROJ after the all line", "all : x\r\nPROJ = demo\r\n", true},
      {"PROJ after the stop word", "$(LNK) = x\r\nPROJ = demo\r\n", true},
      {"PROJ behind an OBJS list", "OBJS = a.obj &\r\n  b.obj\r\nPROJ = demo\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written in capitals and asked for in small letters: the lookup must ignore case.
    root.write("MAKEFILE", c.content);
    EXPECT_EQ(isForeignMakefile("makefile"), c.foreign);
  }
}

TEST_F(ForeignMakefile, LooksWithoutChangingTheProject) {
  // These values differ from those in the file, so a check that read into the live project would
  // show.
  settings.projectname.assign("kept");
  settings.programcount = 1;
  programList.entries[0].assign("KEPT.C");
  root.write("makefile", "PROJ = other\r\nOBJS = a.obj b.obj\r\nDEBUG = yes\r\n");
  EXPECT_FALSE(isForeignMakefile("makefile"));
  EXPECT_EQ(settings.projectname, "kept");
  EXPECT_EQ(settings.programcount, 1);
  EXPECT_EQ(programList.entries[0], "KEPT.C");
}

TEST_F(ForeignMakefile, AMissingFileIsNotForeignAndOneThatCannotBeReadIs) {
  EXPECT_FALSE(isForeignMakefile("makefile"));
  root.makeDirectory("makefile");  // not a file: the save's own failure says so
  EXPECT_FALSE(isForeignMakefile("makefile"));
  root.write("game.mak", "PROJ = demo\r\n");
  chmod(root.pathOf("game.mak").c_str(), 0);
  chmod(root.path().c_str(), 0755);
  // Root can read a file of mode 0, so the check runs as another user, who needs the 0755 above to
  // reach the file. Here 0 means foreign.
  int status = runAsUnprivilegedUser([] { return isForeignMakefile("game.mak") ? 0 : 1; });
  chmod(root.path().c_str(), 0700);
  EXPECT_EQ(status, 0);
}
