// The settings record and the banner lines, filled once at start-up.

#include "config/settings.h"

ProjectSettings settings;
SettingsState settingsState;

namespace {

void applyDefaults() {
  settings.makefilename.assign("makefile");
  settings.c_compiler.assign("ccpsx");
  settings.cpp_compiler.assign("ccpsx");
  settings.asm_compiler.assign("aspsx");
  settings.linkersystem.assign(" ");
  settings.resultviewer.assign("q");
  settings.c_option_r.assign("-O1");
  settings.cpp_option_r.assign("-O1");
  settings.c_option_d.assign("-O1 -DDEBUG");
  settings.cpp_option_d.assign("-O1 -DDEBUG");
}

// What a load starts from; the program's path stays, the file lies beside it.
void clearSettings() {
  settings = ProjectSettings{};
  settingsState.banner = BannerLines{};
}

}  // namespace

void resetSettings() {
  settings = ProjectSettings{};
  settingsState = SettingsState{};
}

void loadSettings() {
  clearSettings();
  // A configuration file that was read is the whole truth: nothing it left out is defaulted.
  if (readConfigFile() != 0) applyDefaults();
}
