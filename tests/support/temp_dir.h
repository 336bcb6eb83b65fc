#pragma once
// A real temporary directory for a test, removed with everything in it at the end.

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a host file as they are; empty when it cannot be read.
std::string fileContent(const std::string& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The host path, /tmp/trXXXXXX (an 8.3 name, so that it can also be reached as a DOS path).
  const std::string& path() const { return path_; }
  std::string pathOf(const std::string& relative) const { return path_ + "/" + relative; }

  // Writes bytes exactly as given, creating missing parent directories.
  void write(const std::string& relative, const std::string& content) const;
  // A file that holds content at offset and zeros before it, left as a hole: a file of
  // gigabytes costs no disk.
  void writeSparse(const std::string& relative, int64_t offset, const std::string& content) const;
  void makeDirectory(const std::string& relative) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // The names in a directory (this one when relative is empty), sorted by byte order.
  std::vector<std::string> names(const std::string& relative = "") const;

 private:
  std::string path_;
};
