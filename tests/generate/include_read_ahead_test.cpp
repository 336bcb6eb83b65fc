// A save that reads its files ahead on worker threads gives what one without gives: the same
// makefile, questions and progress, with any number of workers, on its first save and on those
// after (which read ahead what the one before read) when files change, go or turn into what
// cannot be read between them; and a save stopped by a failed write lets its workers go.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/makefile_reader.h"
#include "config/settings.h"
#include "generate/include_index.h"
#include "platform/dos.h"
#include "support/child_process.h"
#include "support/save_fixture.h"
#include "support/save_here.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHeaders = 30;

std::string header(int i) { return "H" + std::to_string(i) + ".H"; }

class ReadAheadSaveTest : public SaveTest {
 protected:
  // Sources that reach a tree of headers; one longer than a read's block of 128 KiB, with an
  // include across the block's end and one after it; a header with a byte order mark and
  // carriage returns alone; an assembler source; a missing include.
  void writeProject() {
    for (const auto& entry : fs::directory_iterator(project.path())) fs::remove_all(entry.path());
    for (int i = 0; i < kHeaders; ++i) {
      std::string text = "#define H" + std::to_string(i) + "\r\n";
      for (int next : {2 * i + 1, 2 * i + 2}) {
        if (next < kHeaders) text += "#include \"" + header(next) + "\"\r\n";
      }
      write(header(i), text);
    }
    write("H9.H", "\xEF\xBB\xBF#include \"h20.h\"\r#define NINE\r");
    std::vector<std::string> sources;
    for (int i = 0; i < 8; ++i) {
      std::string name = "S" + std::to_string(i) + ".C";
      write(name, "#include \"" + header(i) + "\"\n" + (i == 3 ? "#include \"gone.h\"\n" : ""));
      sources.push_back(name);
    }
    std::string longText;
    while (longText.size() < 131072 - 8) longText += "int x;\n";
    longText += "#include \"H7.H\"\n";  // across the end of the first block
    longText += std::string(1000, '\n') + "#include \"H11.H\"\n";
    write("LONG.C", longText);
    write("BOOT.ASM", "\tinclude boot.inc\n");
    write("BOOT.INC", "x equ 1\n");
    sources.insert(sources.end(), {"LONG.C", "BOOT.ASM", "README.TXT"});
    setProgramList(sources);
  }

  // Headers rewritten, one removed, one turned into a FIFO and one made unreadable (which
  // holds back a user other than root only).
  void changeProject() {
    write("H3.H", "#include \"H29.H\"\r\n#include \"new.h\"\r\n");
    write("NEW.H", "#define NEW\n");
    fs::remove(project.pathOf("H4.H"));
    fs::remove(project.pathOf("H6.H"));
    mkfifo(project.pathOf("H6.H").c_str(), 0644);
    chmod(project.pathOf("H10.H").c_str(), 0);
  }

  // The makefile, the questions and the progress of a save.
  std::string save() {
    std::string seen;
    TestSaveStatus status;
    status.answerMissing = [&seen](const MissingInclude& missing) {
      seen += std::string("asked ") + missing.path + " of " + missing.includedBy + "\n";
      return false;
    };
    status.showProgress = [&seen](const ScanProgress& step) {
      seen += std::string(step.name) + " " + std::to_string(step.count) +
              (step.questionFollows ? "?" : "") + "\n";
    };
    SaveResult result = saveHere(status);
    EXPECT_EQ(result.outcome, Saved);
    return read("makefile") + seen;
  }

  // The project written afresh, from a fresh start, for saves with that many workers.
  void startAfresh(int32_t workers) {
    TearDown();
    SetUp();
    settings.projectname.assign("demo");
    settings.batchfilename.assign("demo.bat");
    setReadAheadWorkers(workers);
    writeProject();
  }

  // Three saves from a fresh start, the last after the changes.
  std::vector<std::string> threeSaves(int32_t workers) {
    startAfresh(workers);
    std::vector<std::string> saves;
    saves.push_back(save());
    saves.push_back(save());
    changeProject();
    saves.push_back(save());
    return saves;
  }

  // A save as the first of the run, with that makefile in the project ("" for the one a save
  // writes); planned: how many files it planned to read ahead.
  std::string firstSave(int32_t workers, const std::string& makefile, std::size_t& planned) {
    startAfresh(workers);
    if (makefile.empty()) {
      save();
    } else {
      write("makefile", makefile);
    }
    forgetEarlierSaves();
    std::string saved = save();
    planned = lastIncludeIndexSizes().planned;
    return saved;
  }
};

TEST_F(ReadAheadSaveTest, SavesAsWithoutWithAnyWorkers) {
  const std::vector<std::string> without = threeSaves(kNoReadAhead);
  ASSERT_NE(without[2].find("asked H4.H of H1.H"), std::string::npos) << without[2];
  ASSERT_NE(without[0].find("H11.H"), std::string::npos) << without[0];
  for (int32_t workers : {0, 1, 3, kMachineReadAhead}) {
    SCOPED_TRACE(workers);
    const std::vector<std::string> with = threeSaves(workers);
    for (std::size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i], without[i]) << "save " << i;
  }
}

// The first save of a run plans what the makefile there lists, when it is this tool's; a
// foreign one, or one of ours whose rules list only what cannot be read or too much, adds
// nothing to the sources planned. The output is the same as without the read-ahead.
TEST_F(ReadAheadSaveTest, AFirstSavePlansWhatItsOwnMakefileLists) {
  const std::size_t kSources = 10;  // README.TXT is none
  std::string hostile =
      "PROJ   = demo\n\na.obj : a.c " + std::string(300, 'L') + " ..\\..\\NONE.H ";
  for (std::size_t i = 0; i < kMostListedFiles; ++i) hostile += "N" + std::to_string(i) + ".H ";
  hostile += "H1.H H2.H\n";  // past the files planned at most
  struct Case {
    const char* what;
    std::string makefile;
    bool plansAllRead;  // or only the sources
  };
  const Case cases[] = {
      {"its own", "", true},
      {"foreign", "all : x\n\nS0.OBJ : S0.C H0.H H1.H H2.H H3.H\n", false},
      {"hostile", hostile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t planned = 0;
    const std::string without = firstSave(kNoReadAhead, c.makefile, planned);
    EXPECT_EQ(planned, 0u);
    for (int32_t workers : {0, 3}) {
      SCOPED_TRACE(workers);
      EXPECT_EQ(firstSave(workers, c.makefile, planned), without);
      const std::size_t read = lastIncludeIndexSizes().files;
      ASSERT_GT(read, kSources + 20);
      EXPECT_EQ(planned, c.plansAllRead ? read : kSources);
    }
  }
}

TEST_F(ReadAheadSaveTest, ASaveStoppedByAFailedWriteLetsItsWorkersGo) {
  settings.projectname.assign("demo");
  settings.batchfilename.assign("demo.bat");
  setReadAheadWorkers(3);
  writeProject();
  // Rules enough for a makefile of more than the 16 KiB that its output holds before it writes:
  // the write fails while the scan goes on.
  std::vector<std::string> sources;
  for (int i = 0; i < 150; ++i) {
    sources.push_back("E" + std::to_string(i) + ".C");
    write(sources.back(), "#include \"H0.H\"\n");
  }
  setProgramList(sources);
  save();  // the next one reads ahead every file this one read
  ASSERT_GT(read("makefile").size(), 30000u);
  fs::remove(project.pathOf("makefile"));
  int status = runWithFileSizeLimit(20000, [] {
    TestSaveStatus status;
    status.answerMissing = [](const MissingInclude&) { return false; };
    SaveResult result = saveHere(status);
    return result.outcome == CannotWrite && result.error == dos::kDiskFull ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
