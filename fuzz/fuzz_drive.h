#pragma once
// A fresh program for one fuzz input: all its state as before start-up, and a host directory of
// the input's own mounted as drive C:, with the program in its root and the start directory
// current (the root, or a directory below it); removed with its files when the input is done.
// Nothing that one input left, in the DOS layer or elsewhere, can answer for the next.

#include <map>
#include <string>

class FuzzDrive {
 public:
  // startDirectory: a host path below the root ("GAME/SRC"), made; empty for the root itself.
  explicit FuzzDrive(const std::string& startDirectory = "");
  ~FuzzDrive();
  FuzzDrive(const FuzzDrive&) = delete;
  FuzzDrive& operator=(const FuzzDrive&) = delete;

  // Writes a file under a host path relative to the root ("SUB/A.H"), making its directory.
  void write(const std::string& relative, const std::string& content) const;
  const std::string& path() const { return path_; }

  // Every entry of the drive outside the start directory, by its path relative to the root: a
  // file's content, a directory's "/", a link's target after "->". Two of these taken around a
  // step tell whether it wrote anywhere else.
  std::map<std::string, std::string> outsideStart() const;
  // The same of the entries below the start directory, by their paths relative to it.
  std::map<std::string, std::string> insideStart() const;

 private:
  std::string path_;
  std::string start_;  // absolute
};
