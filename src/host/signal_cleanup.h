#pragma once
// Files that must not outlive the program when a signal ends it: the temporaries of a save in
// progress. Each is held by a descriptor of its directory and its name there, so that it is
// found even when the directory was renamed meanwhile.

#include <signal.h>

namespace host {

// Holds the file name in the directory open as directory until it is released; that descriptor
// must stay open meanwhile. Returns the hold, or -1 when every hold is taken or the name is too
// long to keep.
int holdForRemoval(int directory, const char* name);
// The file no longer needs removing (it was renamed into place, or removed already).
void releaseRemoval(int hold);
// Removes every held file. Safe in a signal handler.
void removeHeldFiles();

// While one lives, signals wait: a file created meanwhile and its hold come into being together.
class SignalsDeferred {
 public:
  SignalsDeferred();
  ~SignalsDeferred();
  SignalsDeferred(const SignalsDeferred&) = delete;
  SignalsDeferred& operator=(const SignalsDeferred&) = delete;

 private:
  sigset_t before_;
};

}  // namespace host
