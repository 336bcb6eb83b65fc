// The program's entry: the options, the DOS drives, then the tool on the terminal or, for
// --save, --check and --dosbox, the project alone.

#include <cstdio>
#include <string>

#include "app/command_options.h"
#include "app/main_loop.h"
#include "app/script_modes.h"
#include "app/startup.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "platform/pc_display.h"

namespace {

int runInteractive(const dos::CommandLine& commandLine) {
  std::string error;
  // On failure the function returns before startup, so neither shutdown nor detachDisplay runs for
  // a terminal that was never attached.
  if (!pc::attachTerminal(error)) {
    std::fprintf(stderr, "trelvan: %s\n", error.c_str());
    return kExitFailure;
  }
  // These pointers borrow the text held in commandLine, which the caller keeps alive for the whole
  // run.
  const char* arguments[2] = {commandLine.argument[0].c_str(), commandLine.argument[1].c_str()};
  startup(commandLine.count, arguments);
  runMainLoop();
  shutdown();
  pc::detachDisplay();
  return kExitSuccess;
}

// What was printed on standard output, flushed: a text that did not reach its reader (a full
// disk, a closed descriptor) is a failure, not a success.
int printed() {
  // Output is buffered, so a write error may show only at the flush; ferror also catches one from
  // an earlier write.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitSuccess;
  std::fputs("trelvan: standard output cannot be written\n", stderr);
  return kExitFailure;
}

}  // namespace

// Help, version and usage errors are answered before startDos, so they work even when the drives
// cannot be set up.
int main(int argc, char** argv) {
  CommandOptions options = parseCommandOptions(argc, argv);
  switch (options.mode) {
    case RunMode::kHelp: {
      std::fputs(usageText().c_str(), stdout);
      // The program may be started with argc 0, hence the null in place of argv[0].
      std::string found = dos::findConfigFile(argc > 0 ? argv[0] : nullptr, TRELVAN_DATA_DIR,
                                              kConfigDirectoryName, kConfigFileName);
      std::printf("\n%s: %s\n", kConfigFileName, found.empty() ? "none found" : found.c_str());
      return printed();
    }
    case RunMode::kVersion:
      std::puts("trelvan 1.4");
      return printed();
    case RunMode::kUsageError:
      std::fprintf(stderr, "trelvan: %s\n\n%s", options.error.c_str(), usageText().c_str());
      return kExitFailure;
    default:
      break;
  }

  std::string error;
  dos::CommandLine commandLine;
  if (!dos::startDos(argc > 0 ? argv[0] : nullptr, options.makefile, commandLine, error)) {
    std::fprintf(stderr, "trelvan: %s\n", error.c_str());
    return kExitFailure;
  }
  std::string configFile = dos::findConfigFile(argc > 0 ? argv[0] : nullptr, TRELVAN_DATA_DIR,
                                               kConfigDirectoryName, kConfigFileName);
  // Finding no configuration file is not an error: the path in settingsState is then left alone
  // and the chosen mode still runs. A file that is found but has no DOS path ends the program.
  if (!configFile.empty() &&
      !dos::dosPathOfHostFile(configFile, settingsState.configFileFound, error)) {
    std::fprintf(stderr, "trelvan: %s\n", error.c_str());
    return kExitFailure;
  }
  if (options.mode == RunMode::kSave) return runSaveMode(commandLine, options.force);
  if (options.mode == RunMode::kCheck) return runCheckMode(commandLine, options.makefile);
  if (options.mode == RunMode::kDosbox) {
    // Only a successful run goes through the output check; a failure keeps its own status.
    int status = runDosboxMode(commandLine);
    return status == kExitSuccess ? printed() : status;
  }
  return runInteractive(commandLine);
}
