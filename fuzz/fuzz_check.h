#pragma once
// What a fuzz target found wrong. The target throws; the libFuzzer entry turns that into a crash
// (so that the input is kept), the corpus replay test into a failure that names the input.

#include <stdexcept>
#include <string>

class FuzzCheckFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void fuzzCheck(bool holds, const std::string& what) {
  if (!holds) throw FuzzCheckFailure(what);
}
