// The trpsx.ini reader over any file beside the program: what it loads stays within its fields,
// every value is one line, loading the same file again gives the same settings, and they are
// the settings that the file's lines give when read by the format alone.

#include <cstring>
#include <string>
#include <vector>

#include "config/line_tokenizer.h"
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
  for (int16_t line = 0; line < settingsState.banner.count && line < kBannerLines; ++line) {
    texts.emplace_back(settingsState.banner.lines[line].c_str());
  }
  texts.push_back(std::to_string(settings.debug) + " " + std::to_string(settings.resultmake) + " " +
                  std::to_string(settingsState.banner.count));
  return texts;
}

// The keys of the text fields, in the order of settingsTexts.
const char* const kTextKeys[] = {
    "projectname",  "makefilename", "batchfilename", "resultviewer", "c_compiler",
    "cpp_compiler", "asm_compiler", "linkersystem",  "linkeroption", "c_option_r",
    "cpp_option_r", "asm_option_r", "c_option_d",    "cpp_option_d", "asm_option_d",
};
constexpr std::size_t kTextKeyCount = sizeof kTextKeys / sizeof kTextKeys[0];

// Whether a key can begin with the character: not a blank, a digit, a quote or a mark.
bool beginsKey(unsigned char c) {
  return c >= 31 && c != ' ' && !(c >= '0' && c <= '9') &&
         std::strchr(";:[]#=&<>/|\".", c) == nullptr;
}

// The settings of a trpsx.ini as its format gives them, read without the tokenizer: after a
// byte order mark, lines ended by CR LF, LF or CR (each cut at the reader's line buffer and at
// a NUL); a line "key = value" (the key a word in any case of A to Z, blanks before the "=")
// sets that key to the rest of the line after its blanks, cut to the token's and the field's
// size (a batch file's name without an extension given "bat"); the last line of a key wins,
// banners add up to twenty, and a file that is found leaves
// every key it does not name empty.
std::vector<std::string> settingsOfFile(const std::string& file) {
  std::vector<std::string> texts(kTextKeyCount);
  std::vector<std::string> presets(5);
  std::vector<std::string> banners;
  int debug = 0;
  int resultmake = 0;
  std::size_t at = file.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < file.size()) {
    std::size_t end = file.find_first_of("\r\n", at);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(at, end - at);
    at = end + (file.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    line = line.substr(0, kLineBufferSize - 1);
    line = line.substr(0, line.find('\0'));

    const std::size_t keyAt = line.find_first_not_of(" \t");
    if (keyAt == std::string::npos || !beginsKey(static_cast<unsigned char>(line[keyAt]))) continue;
    const std::size_t keyEnd = line.find_first_of(" \t", keyAt);
    if (keyEnd == std::string::npos) continue;
    const std::size_t equals = line.find_first_not_of(" \t", keyEnd);
    if (equals == std::string::npos || line[equals] != '=') continue;
    std::string key = line.substr(keyAt, keyEnd - keyAt).substr(0, 127);
    for (char& c : key) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const std::size_t valueAt = line.find_first_not_of(" \t", equals + 1);
    const std::string value = valueAt == std::string::npos ? "" : line.substr(valueAt, 127);

    for (std::size_t index = 0; index < kTextKeyCount; ++index) {
      if (key == kTextKeys[index]) texts[index] = value.substr(0, 126);
    }
    // A batch file's name without an extension gets one, when there is room for it.
    if (key == "batchfilename") {
      std::string& name = texts[2];
      const std::size_t part = name.find_last_of("\\/:");
      const std::string last = part == std::string::npos ? name : name.substr(part + 1);
      if (!last.empty() && last.find('.') == std::string::npos && name.size() + 4 <= 126) {
        name += ".bat";
      }
    }
    for (std::size_t index = 0; index < presets.size(); ++index) {
      if (key == "alt-" + std::to_string(index + 1)) presets[index] = value.substr(0, 79);
    }
    if (key == "banner" && banners.size() < kBannerLines) banners.push_back(value.substr(0, 126));
    if (key == "debug") debug = value.find("yes") != std::string::npos;
    if (key == "resultmake") resultmake = value.find("yes") != std::string::npos;
  }
  texts.insert(texts.end(), presets.begin(), presets.end());
  texts.insert(texts.end(), banners.begin(), banners.end());
  texts.push_back(std::to_string(debug) + " " + std::to_string(resultmake) + " " +
                  std::to_string(banners.size()));
  return texts;
}

std::string differences(const std::vector<std::string>& loaded,
                        const std::vector<std::string>& expected) {
  std::string found;
  for (std::size_t at = 0; at < loaded.size() || at < expected.size(); ++at) {
    const std::string got = at < loaded.size() ? loaded[at] : "(none)";
    const std::string wanted = at < expected.size() ? expected[at] : "(none)";
    if (got != wanted) found += " [" + got + "] instead of [" + wanted + "]";
  }
  return found;
}

}  // namespace

void fuzzConfigFile(const uint8_t* data, std::size_t size) {
  FuzzDrive drive;
  drive.write("TRPSX.INI", std::string(reinterpret_cast<const char*>(data), size));
  settingsState.executablePath.assign("C:\\TRELVAN");

  loadSettings();
  fuzzCheck(settingsState.banner.count >= 0 && settingsState.banner.count <= kBannerLines,
            "banner count " + std::to_string(settingsState.banner.count));
  fuzzCheck(settings.debug == 0 || settings.debug == 1, "debug " + std::to_string(settings.debug));
  fuzzCheck(settings.resultmake == 0 || settings.resultmake == 1,
            "resultmake " + std::to_string(settings.resultmake));
  const std::vector<std::string> first = settingsTexts();
  // The makefile and the batch file are written from these texts, a line each.
  for (const std::string& text : first) {
    fuzzCheck(text.find_first_of("\r\n") == std::string::npos, "a value holds a line end: " + text);
  }

  const std::string mismatch =
      differences(first, settingsOfFile(std::string(reinterpret_cast<const char*>(data), size)));
  fuzzCheck(mismatch.empty(), "the file loads as" + mismatch);

  loadSettings();
  fuzzCheck(settingsTexts() == first, "the same file loads differently the second time");
}
