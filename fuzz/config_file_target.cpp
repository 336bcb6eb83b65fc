// The trpsx.ini reader over any file beside the program: what it loads stays within its fields,
// every value is one line, and loading the same file again gives the same settings.

#include <cstring>
#include <string>
#include <vector>

#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_drive.h"
#include "fuzz_targets.h"

namespace {

// Every text the settings hold, in a fixed order, and the numbers among them.
std::vector<std::string> settingsTexts() {
  std::vector<std::string> texts;
  for (const FixedText<127>* field :
       {&settings.projectname, &settings.makefilename, &settings.batchfilename,
        &settings.resultviewer, &settings.c_compiler, &settings.cpp_compiler,
        &settings.asm_compiler, &settings.linkersystem, &settings.linkeroption,
        &settings.c_option_r, &settings.cpp_option_r, &settings.asm_option_r, &settings.c_option_d,
        &settings.cpp_option_d, &settings.asm_option_d}) {
    texts.emplace_back(field->c_str());
  }
  for (const FixedText<80>& preset : settings.alt) texts.emplace_back(preset.c_str());
  for (int16_t line = 0; line < bannercount && line < kBannerLines; ++line) {
    texts.emplace_back(banner[line].c_str());
  }
  texts.push_back(std::to_string(settings.debug) + " " + std::to_string(settings.resultmake) + " " +
                  std::to_string(bannercount));
  return texts;
}

}  // namespace

void fuzzConfigFile(const uint8_t* data, std::size_t size) {
  FuzzDrive drive;
  drive.write("TRPSX.INI", std::string(reinterpret_cast<const char*>(data), size));
  executablePath.assign("C:\\TRELVAN");

  loadSettings();
  fuzzCheck(bannercount >= 0 && bannercount <= kBannerLines,
            "banner count " + std::to_string(bannercount));
  fuzzCheck(settings.debug == 0 || settings.debug == 1, "debug " + std::to_string(settings.debug));
  fuzzCheck(settings.resultmake == 0 || settings.resultmake == 1,
            "resultmake " + std::to_string(settings.resultmake));
  const std::vector<std::string> first = settingsTexts();
  // The makefile and the batch file are written from these texts, a line each.
  for (const std::string& text : first) {
    fuzzCheck(text.find_first_of("\r\n") == std::string::npos, "a value holds a line end: " + text);
  }

  loadSettings();
  fuzzCheck(settingsTexts() == first, "the same file loads differently the second time");
}
