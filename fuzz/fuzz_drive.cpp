/*
 * Gives each fuzz input its own numbered host directory, mounted as drive C while a FuzzDrive
 * lives. One FuzzRoot, made on first use, hands out the directories and removes what is left at
 * normal process exit. A target writes its files after construction; the two listing functions
 * return maps that can be compared before and after a run.
 */
#include "fuzz_drive.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_check.h"
#include "platform/dos.h"
#include "support/program_state.h"

namespace fs = std::filesystem;

namespace {

// One directory per process holds the inputs' directories; it goes when the process ends.
class FuzzRoot {
 public:
  FuzzRoot() {
    char pattern[] = "/tmp/trfzXXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw FuzzCheckFailure("cannot make a temporary directory");
    path_ = made;
  }
  ~FuzzRoot() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string next() { return path_ + "/" + std::to_string(++count_); }

 private:
  std::string path_;
  unsigned long count_ = 0;
};

FuzzRoot& fuzzRoot() {
  static FuzzRoot root;
  return root;
}

}  // namespace

// start_ is built from path_, so path_ must be declared first. If mounting fails, the destructor
// does not run and the directory stays until FuzzRoot goes.
FuzzDrive::FuzzDrive(const std::string& startDirectory)
    : path_(fuzzRoot().next()),
      start_(startDirectory.empty() ? path_ : path_ + "/" + startDirectory) {
  resetProgramState();
  fs::create_directories(start_);
  std::string error;
  const std::string drives = "C=" + path_;
  const std::string program = path_ + "/trelvan";
  fuzzCheck(dos::mountDrives(drives.c_str(), start_.c_str(), program.c_str(), error),
            "cannot mount the fuzz drive: " + error);
}

FuzzDrive::~FuzzDrive() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void FuzzDrive::write(const std::string& relative, const std::string& content) const {
  const fs::path file = fs::path(path_) / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
  fuzzCheck(static_cast<bool>(out), "cannot write " + file.string());
}

namespace {

// The entries below top but those below skip (nor skip itself), by their path relative to top.
std::map<std::string, std::string> entriesBelow(const fs::path& top, const fs::path& skip) {
  std::map<std::string, std::string> entries;
  fs::recursive_directory_iterator walk(top), end;
  for (; walk != end; ++walk) {
    const fs::path& entry = walk->path();
    // The walk never yields top itself, so when no start directory was given and skip equals top,
    // everything is listed.
    if (entry == skip) {
      walk.disable_recursion_pending();
      continue;
    }
    const std::string relative = entry.lexically_relative(top).string();
    // Tested before is_directory, which follows links: a link to a directory would otherwise be
    // recorded as "/" and its target lost.
    if (walk->is_symlink()) {
      entries[relative] = "->" + fs::read_symlink(entry).string();
    } else if (walk->is_directory()) {
      entries[relative] = "/";
    } else {
      std::ifstream in(entry, std::ios::binary);
      entries[relative].assign(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
    }
  }
  return entries;
}

}  // namespace

std::map<std::string, std::string> FuzzDrive::outsideStart() const {
  return entriesBelow(path_, start_);
}

std::map<std::string, std::string> FuzzDrive::insideStart() const {
  // The empty path equals no entry, so nothing is skipped.
  return entriesBelow(start_, fs::path());
}
