// The sweep for what killed saves left: a directory that nothing changed since a sweep found
// nothing there is not read again, and anything that might have changed is.

#include "dos_leftover_sweeps.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos_listing_cache.h"
#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

constexpr int64_t kHour = 3600LL * 1000 * 1000 * 1000;

int directoryReads = 0;

int countedListNames(const std::string& directory, std::vector<host::ListedName>& names) {
  ++directoryReads;
  return host::listNames(directory, names);
}

// A process that runs until it is ended, to stand for a save still writing.
class RunningWriter {
 public:
  RunningWriter() {
    if (pipe(pipe_) != 0) return;
    id_ = fork();
    if (id_ == 0) {
      close(pipe_[1]);
      char byte = 0;
      while (read(pipe_[0], &byte, 1) < 0) {
      }
      _exit(0);
    }
    close(pipe_[0]);
  }
  ~RunningWriter() { end(); }
  int id() const { return id_; }
  // Ends it and waits for it, so that its id no longer runs.
  void end() {
    if (id_ <= 0) return;
    close(pipe_[1]);
    waitpid(id_, nullptr, 0);
    id_ = -1;
  }

 private:
  int pipe_[2] = {-1, -1};
  int id_ = -1;
};

// The id of a process that has ended.
int endedWriter() {
  RunningWriter writer;
  int id = writer.id();
  writer.end();
  return id;
}

// C: is the temporary directory, current in C:\PROJ, which holds a makefile. Its directory has
// settled unless a test says otherwise: the cache's wall clock is an hour ahead.
class LeftoverSweepsTest : public FreshStateTest {
 protected:
  void SetUp() override {
    FreshStateTest::SetUp();
    directoryReads = 0;
    dos::leftoverSweeps().listNames = countedListNames;
    dos::listingCache().clock.wall = [] { return host::wallClock() + kHour; };
    root.write("PROJ/makefile", "all:\r\n");
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + root.path()).c_str(), root.pathOf("PROJ").c_str(),
                                 root.pathOf("trelvan").c_str(), error))
        << error;
  }

  // The reads of the directory that one sweep of the makefile and the linker file made.
  int readsOfSweep() {
    const int before = directoryReads;
    const char* paths[] = {"makefile", "demo.lnk"};
    int failed = -1;
    EXPECT_EQ(dos::removeLeftovers(paths, 2, failed), dos::kOk);
    EXPECT_EQ(failed, -1);
    return directoryReads - before;
  }
  std::vector<std::string> hiddenNames() {
    std::vector<std::string> hidden;
    for (const std::string& name : root.names("PROJ")) {
      if (name[0] == '.') hidden.push_back(name);
    }
    return hidden;
  }
  // Sorted.
  std::vector<std::string> foundBesideMakefile() {
    std::vector<std::string> names;
    EXPECT_EQ(dos::findLeftovers("makefile", names), dos::kOk);
    std::sort(names.begin(), names.end());  // as the directory gave them
    return names;
  }

  TempDir root;
};

TEST_F(LeftoverSweepsTest, AnUnchangedDirectoryIsNotReadAgainAndALeftoverPlantedLaterIsFound) {
  EXPECT_EQ(readsOfSweep(), 1);
  EXPECT_EQ(readsOfSweep(), 0);
  EXPECT_EQ(foundBesideMakefile(), std::vector<std::string>{});
  EXPECT_EQ(directoryReads, 1);

  const std::string leftover = ".makefile." + std::to_string(endedWriter()) + ".17";
  root.write("PROJ/" + leftover, "half a makefile");
  root.write("PROJ/" + leftover + ".old", "the old makefile");
  EXPECT_EQ(foundBesideMakefile(), (std::vector<std::string>{leftover, leftover + ".old"}));
  EXPECT_EQ(readsOfSweep(), 1);
  EXPECT_EQ(hiddenNames(), std::vector<std::string>{});
  // The removals changed the directory: read once more, then found clean again.
  EXPECT_EQ(readsOfSweep(), 1);
  EXPECT_EQ(readsOfSweep(), 0);
}

TEST_F(LeftoverSweepsTest, ALeftoverKeptWhileItsWriterRanIsRemovedOnceItEnded) {
  RunningWriter writer;
  ASSERT_GT(writer.id(), 0);
  const std::string temporary = ".makefile." + std::to_string(writer.id()) + ".5";
  root.write("PROJ/" + temporary, "being written");
  EXPECT_EQ(readsOfSweep(), 1);
  EXPECT_EQ(readsOfSweep(), 1);
  EXPECT_EQ(hiddenNames(), std::vector<std::string>{temporary});

  writer.end();
  EXPECT_EQ(foundBesideMakefile(), std::vector<std::string>{temporary});
  EXPECT_EQ(readsOfSweep(), 1);
  EXPECT_EQ(hiddenNames(), std::vector<std::string>{});
}

// What else makes the next sweep read the directory again: a change between the sweeps, or a
// first sweep within the settle time of the directory's last change.
TEST_F(LeftoverSweepsTest, AChangedOrUnsettledDirectoryIsReadAgain) {
  using Step = void (*)(const TempDir& root);
  struct Case {
    const char* what;
    Step beforeFirst;  // nullptr: nothing
    Step afterFirst;
  };
  const Case cases[] = {
      {"another file added", nullptr,
       [](const TempDir& root) { root.write("PROJ/main.c", "int x;\n"); }},
      {"the makefile removed", nullptr,
       [](const TempDir& root) { unlink(root.pathOf("PROJ/makefile").c_str()); }},
      {"a directory not settled",
       [](const TempDir&) {
         dos::listingCache().clock.wall = host::wallClock;
         dos::listingCache().settleTime = kHour;
         dos::listingCache().fineSettleTime = kHour;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetProgramState();
    SetUp();
    if (c.beforeFirst != nullptr) c.beforeFirst(root);
    EXPECT_EQ(readsOfSweep(), 1);
    if (c.afterFirst != nullptr) c.afterFirst(root);
    EXPECT_EQ(readsOfSweep(), 1);
  }
}

TEST_F(LeftoverSweepsTest, ADirectoryThatCannotBeListedIsAnError) {
  dos::leftoverSweeps().listNames = [](const std::string&, std::vector<host::ListedName>&) {
    return EACCES;
  };
  const char* paths[] = {"makefile"};
  int failed = -1;
  EXPECT_EQ(dos::removeLeftovers(paths, 1, failed), dos::kAccessDenied);
  EXPECT_EQ(failed, 0);
  // Nothing was kept as clean: the next sweep reads, and succeeds.
  dos::leftoverSweeps().listNames = countedListNames;
  EXPECT_EQ(readsOfSweep(), 1);
}

}  // namespace
