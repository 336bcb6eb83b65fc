#pragma once
// A fresh host directory for one fuzz input, mounted as drive C: and current, with the program
// in its root; removed with its files when the input is done. Each input gets a directory of
// its own, so that nothing the DOS layer kept of one input's files can answer for the next.

#include <string>

class FuzzDrive {
 public:
  FuzzDrive();
  ~FuzzDrive();
  FuzzDrive(const FuzzDrive&) = delete;
  FuzzDrive& operator=(const FuzzDrive&) = delete;

  // Writes a file under a relative host path ("SUB/A.H"), making its directory.
  void write(const std::string& relative, const std::string& content) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
