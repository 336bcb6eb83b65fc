// The start of the DOS services: the drives from TRELVAN_DRIVES, the start drive and directory
// from the host's current directory, and the command line in DOS form.

#include <cstring>
#include <string>

#include "dos_drives.h"
#include "dos_names.h"
#include "host/config_places.h"
#include "host/environment.h"
#include "host/file_system.h"
#include "host/standard_streams.h"
#include "host/terminal_guard.h"
#include "platform/dos.h"

namespace dos {

namespace {

// "/a/./b/../c" as "/a/c", for a path whose directory does not exist either.
std::string lexicallyClean(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string name = path.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::string clean;
  for (const std::string& name : names) clean += "/" + name;
  return clean.empty() ? "/" : clean;
}

// The host path as it is on the disk: symbolic links resolved as far as the path exists.
std::string canonicalHostPath(const std::string& path) {
  std::string resolved;
  if (host::realPath(path, resolved) == 0) return resolved;
  std::string clean = lexicallyClean(path);
  host::PathParts parts = host::splitPath(clean);
  if (host::realPath(parts.directory, resolved) == 0) return host::pathIn(resolved, parts.name);
  return clean;
}

bool assignArgument(FixedText<260>& argument, const std::string& text, std::string& error) {
  if (argument.assign(text.c_str())) return true;
  error = "the path " + text + " is longer than a DOS path can be (" +
          std::to_string(FixedText<260>::kCapacity) + " characters)";
  return false;
}

// The program's path in DOS form. A program whose own name is not a DOS name is given the name
// DOS would shorten it to: only its directory is ever used, to find what lies beside it.
bool programArgument(const std::string& programPath, FixedText<260>& argument, std::string& error) {
  host::PathParts parts = host::splitPath(programPath);
  const std::string& directory = parts.directory;
  const std::string& name = parts.name;
  std::string dosDirectory;
  std::string problem;
  if (!dosFormOfHostPath(driveTable(), directory, dosDirectory, problem)) {
    error = "the program's directory has no DOS path: " + problem + "; see " + kDriveMapVariable;
    return false;
  }
  if (dosDirectory.back() != '\\') dosDirectory += '\\';
  return assignArgument(argument, dosDirectory + (isDosName(name) ? name : shortDosName(name)),
                        error);
}

bool hostArgument(const char* text, FixedText<260>& argument, std::string& error) {
  std::string dosPath;
  std::string problem;
  if (!dosFormOfHostPath(driveTable(), canonicalHostPath(text), dosPath, problem)) {
    error = std::string("the argument ") + text + " has no DOS path: " + problem + ". Set " +
            kDriveMapVariable + " to map a drive onto a directory that holds it";
    return false;
  }
  return assignArgument(argument, dosPath, error);
}

}  // namespace

bool startDos(const char* programName, const char* makefile, CommandLine& commandLine,
              std::string& error) {
  // As DOS gives every program its standard handles: a script may have closed them.
  host::openClosedStandardStreams();
  commandLine = CommandLine();
  std::string current;
  int failure = host::currentDirectory(current);
  if (failure != 0) {
    error = "the current directory cannot be read (" + host::errorText(failure) + ")";
    return false;
  }
  std::string program;
  failure = host::programPath(programName, program);
  if (failure != 0) {
    error = "the program's own file cannot be found (" + host::errorText(failure) + ")";
    return false;
  }
  std::string drives = host::environmentValue(kDriveMapVariable);
  if (!mountDrives(drives.c_str(), current.c_str(), program.c_str(), error)) return false;

  if (!programArgument(program, commandLine.argument[0], error)) return false;
  commandLine.count = 1;
  if (makefile == nullptr) return true;
  bool converted = makefile[0] == '/' ? hostArgument(makefile, commandLine.argument[1], error)
                                      : assignArgument(commandLine.argument[1], makefile, error);
  if (!converted) return false;
  commandLine.count = 2;
  return true;
}

std::string findConfigFile(const char* programName, const char* dataDirectory,
                           const char* directoryName, const char* fileName) {
  std::string program;
  if (host::programPath(programName, program) != 0) program.clear();
  return host::findConfigFile(program, dataDirectory, directoryName, fileName);
}

void removeTemporariesOnSignals() { host::armTerminalGuard(-1, termios{}); }

}  // namespace dos
