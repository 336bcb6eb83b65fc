/*
 * Reads the host arguments from left to right into a CommandOptions value and builds the help
 * text. Nothing is printed here: a bad line comes back as mode kUsageError with its reason in
 * error, and the caller shows it. The first error ends the reading, and so does a request for help
 * or the version.
 */
#include "app/command_options.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"

namespace {

// This is a printf format whose one %s takes the name of the drive variable, so a literal percent
// sign added here must be doubled.
const char kUsageFormat[] =
    "Usage: trelvan [MAKEFILE]\n"
    "       trelvan --save [--force] [MAKEFILE]\n"
    "       trelvan --check [MAKEFILE]\n"
    "       trelvan --dosbox [MAKEFILE]\n"
    "Prepares the makefile, linker command file and batch file of a PSX project.\n"
    "MAKEFILE is read back at start (default: makefile in the current directory).\n"
    "\n"
    "  --save       write the three build files of the project as read, without a\n"
    "               terminal, as Alt+S would\n"
    "  --check      build them in memory and compare them with those on disk;\n"
    "               writes nothing\n"
    "  --dosbox     print a DOSBox configuration that mounts the drives as the tool\n"
    "               does and builds the project (dosbox -conf build.conf); writes\n"
    "               nothing\n"
    "  --force      with --save: replace a makefile that TRELVAN did not write\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n"
    "  --           end of the options: a MAKEFILE may then begin with -\n"
    "\n"
    "Exit status: 0 done (--check: up to date), 1 --check: a file differs or is\n"
    "missing, or a save that did not end left files behind, 2 any other error.\n"
    "\n"
    "Drives are host directories: %s=\"C=/home/me/psx;D=/media/cd\"\n"
    "(without it, C: is / and a start directory it cannot reach gets a drive of its\n"
    "own). trpsx.ini sets the defaults: the first found beside the program, in\n"
    "~/.config/trelvan or in the data directory, named below. The interactive tool\n"
    "shows its 90 x 50 screen whole in a terminal that large; a smaller one (at least\n"
    "40 x 12) shows a view that follows the cursor, panned by hand with Ctrl and the\n"
    "cursor keys, Shift and the wheel, or the sideways wheel. NO_COLOR (not empty)\n"
    "draws it without colour, TRELVAN_COLOR=always with. See trelvan(1).\n";

// The same mode option may be repeated, but a second, different one is refused. With "--save
// --check" the stored modeOption is "--save", and the message names both.
bool setMode(CommandOptions& options, RunMode mode, const char* option) {
  if (options.mode != RunMode::kInteractive && options.mode != mode) {
    options.error = std::string(options.modeOption) + " and " + option + " cannot be used together";
    return false;
  }
  options.mode = mode;
  options.modeOption = option;
  return true;
}

// Keeps only the pointer, so the argument strings must outlive the options. An empty argument
// arrives here too, since its first character is not a dash, and is refused.
bool takeOperand(CommandOptions& options, const char* operand) {
  if (options.makefile != nullptr) {
    options.error =
        std::string("only one MAKEFILE may be given (") + options.makefile + ", " + operand + ")";
    return false;
  }
  if (*operand == '\0') {
    options.error = "the MAKEFILE name is empty";
    return false;
  }
  options.makefile = operand;
  return true;
}

// Works on a copy and keeps only the error text, so that no half-read mode, makefile or force flag
// reaches the caller.
CommandOptions usageError(CommandOptions options) {
  options.mode = RunMode::kUsageError;
  options.makefile = nullptr;
  options.modeOption = nullptr;
  options.force = false;
  return options;
}

}  // namespace

CommandOptions parseCommandOptions(int argc, const char* const* argv) {
  CommandOptions options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    bool ok = true;
    // A lone "-" counts as an option here and ends as unknown; it is an operand only after "--".
    if (optionsEnded || argument[0] != '-') {
      ok = takeOperand(options, argument);
    } else if (std::strcmp(argument, "--") == 0) {
      optionsEnded = true;
    } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      // A fresh value drops whatever was read before: "--save --help" just shows help. An error
      // further left still wins, as in "--save --check --help".
      CommandOptions help;
      help.mode = RunMode::kHelp;
      return help;
    } else if (std::strcmp(argument, "--version") == 0) {
      CommandOptions version;
      version.mode = RunMode::kVersion;
      return version;
    } else if (std::strcmp(argument, "--save") == 0) {
      ok = setMode(options, RunMode::kSave, argument);
    } else if (std::strcmp(argument, "--check") == 0) {
      ok = setMode(options, RunMode::kCheck, argument);
    } else if (std::strcmp(argument, "--dosbox") == 0) {
      ok = setMode(options, RunMode::kDosbox, argument);
    } else if (std::strcmp(argument, "--force") == 0) {
      options.force = true;
    } else {
      options.error = std::string("unknown option ") + argument;
      ok = false;
    }
    if (!ok) return usageError(options);
  }
  // Checked only after the loop, because --force may stand before --save.
  if (options.force && options.mode != RunMode::kSave) {
    options.error = "--force goes with --save";
    return usageError(options);
  }
  return options;
}

std::string usageText() {
  // The size counts the format's closing zero and its two characters "%s", so a variable name of
  // up to 34 characters fits; snprintf would cut a longer one.
  char text[sizeof kUsageFormat + 32];
  std::snprintf(text, sizeof text, kUsageFormat, dos::kDriveMapVariable);
  return text;
}
