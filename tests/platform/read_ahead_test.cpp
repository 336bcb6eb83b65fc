// The read-ahead of files on worker threads: whatever becomes of a file between the plan and the
// worker's read, the walk's open then gives what an open without the read-ahead gives.

#include "platform/read_ahead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dos_errors.h"
#include "platform/dos.h"
#include "support/child_process.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlock = 64;  // small, so that a short text is longer than a block

// What an open of the walk gave: its error and the last failure's text, and the file's first
// block, from the read-ahead when it was taken, else read now.
struct Outcome {
  int error = dos::kOk;
  std::string lastError;
  std::string block;
  bool taken = false;
  bool operator==(const Outcome& other) const {
    return error == other.error && lastError == other.lastError && block == other.block;
  }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << "error " << outcome.error << " (" << outcome.lastError << "), block \""
             << outcome.block << "\"" << (outcome.taken ? ", taken" : "");
}

// The blocks the workers cut, by file number; done once the last file planned is cut.
struct Blocks {
  std::vector<std::string> texts = std::vector<std::string>(2);
  std::atomic<bool> lastCut{false};
  dos::ReadAhead::Cut cut() {
    return [this](const char* bytes, std::size_t size, int32_t file, int32_t) {
      texts[static_cast<std::size_t>(file)].assign(bytes, size);
      if (file == 1) lastCut.store(true);
    };
  }
};

Outcome openedBlock(int error, dos::File& file, bool taken, const std::string& aheadBlock) {
  Outcome outcome;
  outcome.error = error;
  outcome.lastError = dos::lastErrorText();
  outcome.taken = taken;
  if (taken) {
    outcome.block = aheadBlock;
  } else if (error == dos::kOk) {
    char buffer[kBlock];
    int32_t got = dos::readBytes(file, buffer, kBlock);
    if (got > 0) outcome.block.assign(buffer, static_cast<std::size_t>(got));
    dos::close(file);
  }
  return outcome;
}

class ReadAheadTest : public FreshStateTest {
 protected:
  // C: is the temporary directory, current in C:\PROJ.
  void SetUp() override {
    FreshStateTest::SetUp();
    root.makeDirectory("PROJ");
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + root.path()).c_str(), root.pathOf("PROJ").c_str(),
                                 root.pathOf("trelvan").c_str(), error))
        << error;
  }
  std::string hostPath(const std::string& name) const { return root.pathOf("PROJ/" + name); }

  // Plans name and then a file that is always there, makes the change, and opens name as the
  // walk does: with one worker, which has read both by then, or with none (the walk opens the
  // file itself), or without the read-ahead (a plain open after the same plan).
  enum class Way { kWorker, kNoWorker, kPlain };
  Outcome walk(const std::string& name, const std::function<void()>& change, Way way) {
    root.write("PROJ/LAST.H", "last\n");
    dos::resetLastError();
    dos::SteadyDirectories steady;
    Blocks blocks;
    dos::ReadAhead ahead(kBlock, blocks.cut());
    int32_t number = ahead.plan(name.c_str());
    EXPECT_EQ(ahead.plan("LAST.H"), number + 1);
    change();
    ahead.start(way == Way::kWorker ? 1 : 0);
    while (way == Way::kWorker && !blocks.lastCut.load()) std::this_thread::yield();
    dos::File file;
    bool taken = false;
    int error = way == Way::kPlain ? dos::openRead(name.c_str(), file)
                                   : dos::openReadAhead(name.c_str(), ahead, number, file, taken);
    return openedBlock(error, file, taken, number >= 0 ? blocks.texts[0] : "");
  }

  TempDir root;
};

TEST_F(ReadAheadTest, AFileChangedAfterThePlanIsOpenedAsWithout) {
  const std::string text = "#include \"a.h\"\r\nint x;\r\n";
  const std::string longText = std::string(150, 'x') + "\n#include \"b.h\"\n";
  struct Case {
    const char* name;
    std::function<void()> change;
    bool taken;  // by the worker
  };
  const Case cases[] = {
      {"as planned", [] {}, true},
      {"rewritten", [&] { root.write("PROJ/A.C", "#include \"other.h\"\n"); }, true},
      {"longer than a block", [&] { root.write("PROJ/A.C", longText); }, true},
      {"emptied", [&] { root.write("PROJ/A.C", ""); }, true},
      {"removed", [&] { fs::remove(hostPath("A.C")); }, false},
      {"a FIFO",
       [&] {
         fs::remove(hostPath("A.C"));
         mkfifo(hostPath("A.C").c_str(), 0644);
       },
       false},
      {"a directory",
       [&] {
         fs::remove(hostPath("A.C"));
         fs::create_directory(hostPath("A.C"));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcomes[3];
    for (Way way : {Way::kWorker, Way::kNoWorker, Way::kPlain}) {
      fs::remove_all(hostPath("A.C"));
      root.write("PROJ/A.C", text);
      outcomes[static_cast<int>(way)] = walk("A.C", c.change, way);
    }
    EXPECT_EQ(outcomes[0], outcomes[2]);
    EXPECT_EQ(outcomes[1], outcomes[2]);
    EXPECT_EQ(outcomes[0].taken, c.taken);
    EXPECT_FALSE(outcomes[1].taken);  // no worker read it
  }
}

// Permissions hold back a user other than root.
TEST_F(ReadAheadTest, AFileMadeUnreadableAfterThePlanIsOpenedAsWithout) {
  fs::permissions(root.path(), fs::perms::all);
  fs::permissions(root.pathOf("PROJ"), fs::perms::all);
  int status = runAsUnprivilegedUser([&] {
    Outcome outcomes[2];
    for (Way way : {Way::kWorker, Way::kPlain}) {
      fs::remove(hostPath("A.C"));
      root.write("PROJ/A.C", "#include \"a.h\"\n");
      outcomes[way == Way::kWorker ? 0 : 1] = walk(
          "A.C", [&] { chmod(hostPath("A.C").c_str(), 0); }, way);
    }
    bool same =
        outcomes[0] == outcomes[1] && !outcomes[0].taken && outcomes[1].error == dos::kAccessDenied;
    if (!same)
      std::fprintf(stderr, "%s / %s\n", outcomes[0].lastError.c_str(),
                   outcomes[1].lastError.c_str());
    return same ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

// Only a file that the open would open as it stands is planned, and the plan leaves the last
// failure as it was.
TEST_F(ReadAheadTest, PlansOnlyAFileTheOpenWouldOpen) {
  root.write("PROJ/A.C", "a\n");
  root.makeDirectory("PROJ/SUB");
  ASSERT_EQ(mkfifo(hostPath("PIPE.H").c_str(), 0644), 0);
  dos::SteadyDirectories steady;
  Blocks blocks;
  dos::ReadAhead ahead(kBlock, blocks.cut());
  dos::File file;
  ASSERT_EQ(dos::openRead("B.C", file), dos::kFileNotFound);
  const std::string failure = dos::lastErrorText();
  const struct {
    const char* path;
    int32_t number;
  } cases[] = {{"A.C", 0},     {"a.c", 1},    {"C:\\PROJ\\A.C", 2}, {"B.C", -1},    {"SUB", -1},
               {"PIPE.H", -1}, {"SUB\\", -1}, {"NONE\\A.C", -1},    {"Q:\\A.C", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ahead.plan(c.path), c.number) << c.path;
    EXPECT_EQ(dos::lastErrorText(), failure) << c.path;
  }
}

// The number of descriptors this process has open.
std::size_t openDescriptors() {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) count += !entry.path().empty();
  return count;
}

// Files planned and never asked for are read and let go; workers stopped early are joined.
TEST_F(ReadAheadTest, FilesNotAskedForAreLetGo) {
  for (int i = 0; i < 100; ++i) root.write("PROJ/H" + std::to_string(i) + ".H", "#define X\n");
  std::size_t before = openDescriptors();
  for (int32_t workers : {1, 4}) {
    dos::SteadyDirectories steady;
    std::atomic<int32_t> cut{0};
    dos::ReadAhead ahead(kBlock, [&cut](const char*, std::size_t, int32_t, int32_t) { ++cut; });
    for (int i = 0; i < 100; ++i)
      ASSERT_EQ(ahead.plan(("H" + std::to_string(i) + ".H").c_str()), i);
    ahead.start(workers);
    dos::File file;
    bool taken = false;
    ASSERT_EQ(dos::openReadAhead("H50.H", ahead, 50, file, taken), dos::kOk);
    if (!taken) dos::close(file);
    EXPECT_LE(cut.load(), 100);
  }
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
