#pragma once
// Fixed-size text fields: a zero-terminated string in an array of N bytes, as every text of the
// tool's records is. The bound is part of the type: no operation writes past the array, longer
// input is cut at the field's end and the operation reports that it was cut.

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#define TRELVAN_PRINTF(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))

// A writable view of a text field: its storage and its size in bytes, terminator included.
class TextSpan {
 public:
  TextSpan(char* data, std::size_t size) : data_(data), size_(size) {}

  char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return size_ - 1; }
  const char* c_str() const { return data_; }
  std::size_t length() const { return strnlen(data_, size_); }
  bool empty() const { return data_[0] == '\0'; }

  void clear() const { data_[0] = '\0'; }

  // Each returns false when the text had to be cut to fit.
  bool assign(const char* text) const { return assign(text, std::strlen(text)); }
  bool assign(const char* text, std::size_t count) const {
    std::size_t kept = count < capacity() ? count : capacity();
    std::memmove(data_, text, kept);  // the source may lie inside this field
    data_[kept] = '\0';
    return kept == count;
  }
  bool append(const char* text) const {
    std::size_t used = length();
    std::size_t count = std::strlen(text);
    std::size_t room = capacity() - used;
    std::size_t kept = count < room ? count : room;
    std::memmove(data_ + used, text, kept);
    data_[used + kept] = '\0';
    return kept == count;
  }
  bool format(const char* format, ...) const TRELVAN_PRINTF(2, 3) {
    va_list arguments;
    va_start(arguments, format);
    bool whole = formatList(format, arguments);
    va_end(arguments);
    return whole;
  }
  bool formatList(const char* format, va_list arguments) const {
    int needed = std::vsnprintf(data_, size_, format, arguments);
    return needed >= 0 && static_cast<std::size_t>(needed) < size_;
  }

 private:
  char* data_;
  std::size_t size_;
};

template <std::size_t N>
class FixedText {
  static_assert(N >= 1, "a text field holds at least its terminator");

 public:
  static constexpr std::size_t kSize = N;
  static constexpr std::size_t kCapacity = N - 1;

  FixedText() = default;
  FixedText(const char* text) { assign(text); }  // NOLINT: fields are set from literals

  TextSpan span() { return TextSpan(data_, N); }
  operator TextSpan() { return span(); }  // NOLINT: lets any field be passed where a span is taken

  const char* c_str() const { return data_; }
  char* data() { return data_; }
  std::size_t length() const { return strnlen(data_, N); }
  bool empty() const { return data_[0] == '\0'; }
  // Reading past the text gives the terminator, never a byte outside the array.
  char operator[](std::size_t index) const { return index < N ? data_[index] : '\0'; }

  void clear() { data_[0] = '\0'; }
  bool assign(const char* text) { return span().assign(text); }
  bool assign(const char* text, std::size_t count) { return span().assign(text, count); }
  bool append(const char* text) { return span().append(text); }
  bool format(const char* format, ...) TRELVAN_PRINTF(2, 3) {
    va_list arguments;
    va_start(arguments, format);
    bool whole = span().formatList(format, arguments);
    va_end(arguments);
    return whole;
  }

  bool operator==(const char* text) const { return std::strcmp(data_, text) == 0; }
  bool operator!=(const char* text) const { return !(*this == text); }

 private:
  char data_[N] = {};
};
