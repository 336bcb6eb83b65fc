#include "fuzz_drive.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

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

FuzzDrive::FuzzDrive() : path_(fuzzRoot().next()) {
  resetProgramState();
  fs::create_directory(path_);
  std::string error;
  const std::string drives = "C=" + path_;
  const std::string program = path_ + "/trelvan";
  fuzzCheck(dos::mountDrives(drives.c_str(), path_.c_str(), program.c_str(), error),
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
