// The configuration file trpsx.ini, as found at the start or beside the executable: lines of
// key, "=" and value.

#include <cstring>

#include "config/line_tokenizer.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "platform/letter_case.h"

namespace {

// The order gives the index that selects the action in applyConfigEntry.
const char* const kConfigKeys[] = {
    "debug",      "banner",       "projectname",  "batchfilename", "makefilename", "linkersystem",
    "c_compiler", "cpp_compiler", "asm_compiler", "c_option_r",    "cpp_option_r", "asm_option_r",
    "c_option_d", "cpp_option_d", "asm_option_d", "resultviewer",  "linkeroption", "alt-1",
    "alt-2",      "alt-3",        "alt-4",        "alt-5",         "resultmake",   "",
};

enum ConfigKey : int16_t {
  KeyDebug = 0,
  KeyBanner = 1,
  KeyFirstText = 2,  // projectname to linkeroption: one text field each
  KeyBatchFileName = 3,
  KeyLastText = 16,
  KeyFirstAlt = 17,
  KeyLastAlt = 21,
  KeyResultMake = 22,
};

// The text fields of keys KeyFirstText to KeyLastText, in key order.
FixedText<127> ProjectSettings::*const kTextFields[] = {
    &ProjectSettings::projectname,  &ProjectSettings::batchfilename, &ProjectSettings::makefilename,
    &ProjectSettings::linkersystem, &ProjectSettings::c_compiler,    &ProjectSettings::cpp_compiler,
    &ProjectSettings::asm_compiler, &ProjectSettings::c_option_r,    &ProjectSettings::cpp_option_r,
    &ProjectSettings::asm_option_r, &ProjectSettings::c_option_d,    &ProjectSettings::cpp_option_d,
    &ProjectSettings::asm_option_d, &ProjectSettings::resultviewer,  &ProjectSettings::linkeroption,
};
static_assert(sizeof kTextFields / sizeof kTextFields[0] == KeyLastText - KeyFirstText + 1,
              "one text field per text key");

int16_t saysYes(const char* value) { return std::strstr(value, "yes") != nullptr ? 1 : 0; }

// The directory part of the executable's path, then the file name. False when the executable's
// path names no directory or the result would not fit: the file is never looked for elsewhere.
bool configFilePath(TextSpan path) {
  const char* executable = settingsState.executablePath.c_str();
  const char* lastBackslash = std::strrchr(executable, '\\');
  if (lastBackslash == nullptr) return false;
  bool whole = path.assign(executable, static_cast<std::size_t>(lastBackslash - executable + 1));
  return path.append(kConfigFileName) && whole;
}

// A batch file's name without an extension is one DOS would not run: it gets "bat", as the
// batch name dialog gives it (unless it would have to be cut).
void giveBatchExtension(FixedText<127>& name) {
  const char* part = name.c_str();
  for (const char* c = name.c_str(); *c != '\0'; ++c) {
    if (*c == '\\' || *c == '/' || *c == ':') part = c + 1;
  }
  if (*part == '\0' || std::strchr(part, '.') != nullptr) return;
  if (name.length() + 4 <= FixedText<127>::kCapacity) name.append(".bat");
}

// Handles the line in the tokenizer: a word, then "=", then the value.
void readConfigLine() {
  startLine();
  if (nextToken() != TokenWord) return;
  FixedText<128> key;
  key.assign(tokenizer.tokenText.c_str());
  lowerCase(key);
  nextToken();
  if (tokenizer.tokenCode != '=') return;
  restOfLine();
  applyConfigEntry(key.c_str(), tokenizer.tokenText.c_str());
}

}  // namespace

void applyConfigEntry(const char* key, const char* value) {
  const int16_t index = findKeyword(key, kConfigKeys);
  if (index < 0) return;
  if (index == KeyDebug) {
    settings.debug = saysYes(value);
  } else if (index == KeyResultMake) {
    settings.resultmake = saysYes(value);
  } else if (index == KeyBanner) {
    if (settingsState.banner.count < kBannerLines)
      settingsState.banner.lines[settingsState.banner.count++].assign(value);
  } else if (index <= KeyLastText) {
    (settings.*kTextFields[index - KeyFirstText]).assign(value);
    if (index == KeyBatchFileName) giveBatchExtension(settings.batchfilename);
  } else if (index <= KeyLastAlt) {
    settings.alt[index - KeyFirstAlt].assign(value);
  }
}

int readConfigFile() {
  FixedText<260> path;
  if (!settingsState.configFileFound.empty()) {
    path = settingsState.configFileFound;
  } else if (!configFilePath(path)) {
    return -1;
  }
  dos::File file;
  if (dos::openRead(path.c_str(), file) != dos::kOk) return -1;
  // A read error ends the file as its end does; what was read so far stands.
  dos::skipByteOrderMark(file);
  while (dos::readWholeLine(file, tokenizer.line) > 0) readConfigLine();
  dos::close(file);
  return 0;
}
