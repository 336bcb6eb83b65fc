// Every file of every seed corpus through its fuzz target, as the libFuzzer programs would run
// it: the suite keeps the corpora's findings fixed, under the sanitizers too, without clang.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_targets.h"

// A target shows as its name in the test's name and messages.
void PrintTo(const NamedFuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpusFiles(const char* target) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(TRELVAN_CORPUS_DIR) / target, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CorpusReplay : public ::testing::TestWithParam<NamedFuzzTarget> {};

TEST_P(CorpusReplay, EveryCorpusFileKeepsTheInvariants) {
  const NamedFuzzTarget& target = GetParam();
  const std::vector<fs::path> files = corpusFiles(target.name);
  // A target without seeds would pass here having run nothing.
  ASSERT_FALSE(files.empty()) << "no corpus for " << target.name;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<uint8_t> input = contentOf(file);
    try {
      target.run(input.data(), input.size());
    } catch (const FuzzCheckFailure& failure) {
      ADD_FAILURE() << failure.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(kFuzzTargets),
                         [](const ::testing::TestParamInfo<NamedFuzzTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
