// Every colour the application draws in comes from its palette (src/screen/palettes.h): no text
// of the application writes the digits of a colour escape itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ColourLiterals, NoApplicationTextWritesTheDigitsOfAnEscape) {
  static const std::regex writtenEscape("`[0-9A-Fa-f]{2}");
  fs::path source = fs::path(TRELVAN_SOURCE_DIR) / "src";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    std::string relative = entry.path().lexically_relative(source).generic_string();
    std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    // Below the application there are no colours of its own.
    if (relative.rfind("host/", 0) == 0 || relative.rfind("platform/", 0) == 0) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      EXPECT_FALSE(std::regex_search(line, writtenEscape))
          << relative << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 50) << "the application's sources were not found";
}

}  // namespace
