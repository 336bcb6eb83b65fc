// The program's entry: the host command line, the DOS drives, the terminal, then the tool.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/dos.h"
#include "platform/pc_display.h"

namespace {

const char kUsage[] =
    "Usage: trelvan [MAKEFILE]\n"
    "Prepares the makefile, linker command file and batch file of a PSX project.\n"
    "MAKEFILE is read back at start (default: makefile in the current directory).\n"
    "\n"
    "Drives are host directories: %s=\"C=/home/me/psx;D=/media/cd\"\n"
    "(without it, C: is / and a start directory it cannot reach gets a drive of its own).\n"
    "trpsx.ini beside the program sets the defaults.\n"
    "The terminal must be at least 90 x 50.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::printf(kUsage, dos::kDriveMapVariable);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("trelvan 1.4");
    return 0;
  }

  std::string error;
  dos::CommandLine commandLine;
  if (!dos::startDos(argc > 0 ? argv[0] : nullptr, argc > 1 ? argv[1] : nullptr, commandLine,
                     error)) {
    std::fprintf(stderr, "trelvan: %s\n", error.c_str());
    return 2;
  }
  if (!pc::attachTerminal(error)) {
    std::fprintf(stderr, "trelvan: %s\n", error.c_str());
    return 2;
  }

  const char* arguments[2] = {commandLine.argument[0].c_str(), commandLine.argument[1].c_str()};
  startup(commandLine.count, arguments);
  runMainLoop();
  shutdown();
  pc::detachDisplay();
  return 0;
}
