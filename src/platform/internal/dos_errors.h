#pragma once
// The last failure of the DOS services, kept for lastErrorText.

#include <string>

namespace dos {

// Each records a failure and returns its DOS code, for `return fail(...)`.
int fail(int code);                    // with the code's own description
int fail(int code, const char* text);  // with a description of this failure
// A failure of the host: its text is the host's, its code the DOS code for its kind; a missing
// entry gives notFound and a failure of no DOS kind gives otherwise.
int failHost(int hostError, int notFound, int otherwise);
// No failure recorded.
void resetLastError();

// The last failure as it was when this was made comes back when it goes, whatever failed
// meanwhile: for work that the caller did not ask for.
class LastErrorKept {
 public:
  LastErrorKept();
  ~LastErrorKept();
  LastErrorKept(const LastErrorKept&) = delete;
  LastErrorKept& operator=(const LastErrorKept&) = delete;

 private:
  std::string text_;
};

}  // namespace dos
