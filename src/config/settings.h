#pragma once
// The one settings record, the banner lines beside it, and loading them at start: the record
// and the load in settings.cpp, the configuration file (trpsx.ini) in config_file.cpp.

#include <cstdint>

#include "platform/fixed_text.h"

struct ProjectSettings {
  FixedText<127> projectname;
  FixedText<127> makefilename;
  FixedText<127> batchfilename;
  FixedText<127> resultviewer;
  FixedText<127> c_compiler;
  FixedText<127> cpp_compiler;
  FixedText<127> asm_compiler;
  FixedText<127> linkersystem;
  FixedText<127> linkeroption;
  FixedText<127> c_option_r;
  FixedText<127> cpp_option_r;
  FixedText<127> asm_option_r;
  FixedText<127> c_option_d;
  FixedText<127> cpp_option_d;
  FixedText<127> asm_option_d;
  FixedText<80> alt[5];
  int16_t debug = 0;
  int16_t programcount = 0;
  int16_t kindcount[6] = {};
  int16_t resultmake = 0;
};

constexpr int16_t kBannerLines = 20;

constexpr const char* kConfigFileName = "trpsx.ini";
constexpr const char* kConfigDirectoryName = "trelvan";  // in the user's configuration directory

extern ProjectSettings settings;

// The banner lines the configuration file gave, written at the top of each makefile.
struct BannerLines {
  FixedText<127> lines[kBannerLines];
  int16_t count = 0;
};

// All that this module keeps besides the settings record: read by the configuration file's
// reader, the makefile's writer and start-up.
struct SettingsState {
  // The program's own path in DOS form.
  FixedText<260> executablePath;
  // The configuration file found at the start (beside the program, in the user's configuration
  // directory, in the installed data directory), in DOS form; empty: the one beside the program.
  FixedText<260> configFileFound;
  BannerLines banner;
};
extern SettingsState settingsState;

// Everything above back to its initial, empty value.
void resetSettings();
void loadSettings();
int readConfigFile();  // 0 read, -1 not opened
void applyConfigEntry(const char* key, const char* value);
