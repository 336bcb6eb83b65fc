#pragma once
// The fuzz targets: one function per reader or decoder, each taking one input as libFuzzer hands
// it out. The libFuzzer programs and the corpus replay test call the same functions, so that a
// corpus file means the same to both. A target throws FuzzCheckFailure when an invariant breaks.

#include <cstddef>
#include <cstdint>
#include <cstring>

using FuzzTarget = void (*)(const uint8_t* data, std::size_t size);

void fuzzLineTokenizer(const uint8_t* data, std::size_t size);
void fuzzConfigFile(const uint8_t* data, std::size_t size);
void fuzzMakefileReader(const uint8_t* data, std::size_t size);
void fuzzIncludeScanner(const uint8_t* data, std::size_t size);
void fuzzKeyDecoder(const uint8_t* data, std::size_t size);

struct NamedFuzzTarget {
  const char* name;  // also the name of its corpus directory and of its libFuzzer program
  FuzzTarget run;
};

inline constexpr NamedFuzzTarget kFuzzTargets[] = {
    {"line_tokenizer", fuzzLineTokenizer},   {"config_file", fuzzConfigFile},
    {"makefile_reader", fuzzMakefileReader}, {"include_scanner", fuzzIncludeScanner},
    {"key_decoder", fuzzKeyDecoder},
};

// The target of that name, or nullptr.
inline FuzzTarget fuzzTargetNamed(const char* name) {
  for (const NamedFuzzTarget& target : kFuzzTargets) {
    if (std::strcmp(target.name, name) == 0) return target.run;
  }
  return nullptr;
}
