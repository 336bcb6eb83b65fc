/*
 * Gives a test a new directory under /tmp and removes it, with all it holds, when the object goes.
 * Files are named relative to it, and the writers make the parent directories they need. A file
 * that cannot be written is recorded as a test failure.
 */
#include "temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
  // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/trXXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = made != nullptr ? made : "/tmp";
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken rights away, and a directory cannot be listed or emptied without them,
  // so the owner's are added back, the top directory first. The error_code forms keep the
  // destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Done before the iterator moves on, because it is the increment that opens this directory
    // when it goes down into it.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
  std::filesystem::path file = pathOf(relative);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) ADD_FAILURE() << "cannot write " << file;
}

void TempDir::writeSparse(const std::string& relative, int64_t offset,
                          const std::string& content) const {
  std::filesystem::path file = pathOf(relative);
  std::filesystem::create_directories(file.parent_path());
  int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // ftruncate lengthens the empty file without writing data, so content far into a file needs
  // little disk space and the bytes before it read as zero. Offset 1000 with 3 bytes of content
  // gives a size of 1003. A short write counts as a failure.
  bool written = descriptor >= 0 && ftruncate(descriptor, offset) == 0 &&
                 pwrite(descriptor, content.data(), content.size(), offset) ==
                     static_cast<ssize_t>(content.size());
  if (descriptor >= 0) close(descriptor);
  if (!written) ADD_FAILURE() << "cannot write " << file;
}

void TempDir::makeDirectory(const std::string& relative) const {
  std::filesystem::create_directories(pathOf(relative));
}

std::string fileContent(const std::string& path) {
  // A file that cannot be opened gives an empty string, just as an empty file does; exists tells
  // the two apart.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string TempDir::read(const std::string& relative) const {
  return fileContent(pathOf(relative));
}

bool TempDir::exists(const std::string& relative) const {
  return std::filesystem::exists(pathOf(relative));
}

std::vector<std::string> TempDir::names(const std::string& relative) const {
  std::vector<std::string> found;
  std::string directory = relative.empty() ? path_ : pathOf(relative);
  for (const auto& item : std::filesystem::directory_iterator(directory)) {
    found.push_back(item.path().filename().string());
  }
  // The directory iterator's order is unspecified, so the names are sorted for tests to compare
  // with a fixed list.
  std::sort(found.begin(), found.end());
  return found;
}
