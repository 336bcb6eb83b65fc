#pragma once
// Runs a program to its end as a script would: in a directory of its own, with an environment
// of its own, standard output and error captured (or closed), standard input empty or closed.

#include <string>
#include <utility>
#include <vector>

struct ProgramLaunch {
  std::string program;
  std::vector<std::string> arguments;  // after the program's name
  std::string directory;               // to start in
  // Variables to set; an empty value unsets the variable.
  std::vector<std::pair<std::string, std::string>> environment;
  bool closeInput = false;  // else input is /dev/null
  bool closeOutput = false;
  bool closeError = false;
};

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit by itself in time
  std::string output;
  std::string error;
};

ProgramRun runProgram(const ProgramLaunch& launch);
