#pragma once
// A fresh program for one fuzz input: all its state as before start-up, and a host directory of
// the input's own mounted as drive C: and current, with the program in its root; removed with its
// files when the input is done. Nothing that one input left, in the DOS layer or elsewhere, can
// answer for the next.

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
