/*
 * Formatted and repeated text both go through text(), which sends it to memory or to the file and
 * keeps the error of a failed write.
 */
#include "generate/text_output.h"

void TextOutput::fail(int error, const char* reason) {
  if (error_ != dos::kOk) return;
  error_ = error;
  reason_.assign(reason);
}

void TextOutput::text(const char* text) {
  if (error_ != dos::kOk) return;
  if (memory_ != nullptr) {
    dos::appendTextBytes(*memory_, text);
    return;
  }
  int error = dos::writeText(*file_, text);
  if (error != dos::kOk) fail(error, dos::lastErrorText());
}

void TextOutput::print(const char* format, ...) {
  // Longer than any line of a build file: two names of 130 characters, or a path of 255.
  FixedText<600> line;
  va_list arguments;
  va_start(arguments, format);
  bool whole = line.span().formatList(format, arguments);
  va_end(arguments);
  if (whole) {
    text(line.c_str());
  } else {
    // A line that does not fit is not written even in part.
    fail(dos::kNameTooLong, "Line too long");
  }
}

void TextOutput::repeat(char byte, int16_t count) {
  char run[64];
  while (count > 0) {
    // One byte of run is left for the terminator: 130 goes out as 63, 63 and 4.
    int16_t piece = count < 63 ? count : 63;
    std::memset(run, byte, static_cast<std::size_t>(piece));
    run[piece] = '\0';
    text(run);
    count = static_cast<int16_t>(count - piece);
  }
}
