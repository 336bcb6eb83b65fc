#pragma once
// Writing a build file as a run of texts that stops at the first failed write: later writes do
// nothing, and the failure and its reason are kept for the message.

#include <cstdint>
#include <string>

#include "platform/dos.h"
#include "platform/fixed_text.h"

class TextOutput {
 public:
  explicit TextOutput(dos::File& file) : file_(&file) {}
  // Into memory, with the same line ends a file gets: to compare with the files on disk.
  explicit TextOutput(std::string& memory) : memory_(&memory) {}

  void text(const char* text);  // each "\n" becomes CR LF
  void print(const char* format, ...) TRELVAN_PRINTF(2, 3);
  void repeat(char byte, int16_t count);

  int error() const { return error_; }
  const char* reason() const { return reason_.c_str(); }
  // Takes over a failure that another writer met on the same file.
  void fail(int error, const char* reason);

 private:
  dos::File* file_ = nullptr;
  std::string* memory_ = nullptr;
  int error_ = dos::kOk;
  FixedText<128> reason_;
};
