/*
 * Lists the paths where a configuration file may lie and picks the first that exists. The order of
 * the list is the precedence: the program's directory, the user's configuration directory, then
 * the data directory. Only findConfigFile reads the environment; the other two work on their
 * arguments alone.
 */
#include "host/config_places.h"

#include "host/environment.h"
#include "host/file_system.h"

namespace host {

std::vector<std::string> configFileCandidates(const ConfigPlaces& places,
                                              const std::string& directoryName,
                                              const std::string& fileName) {
  std::vector<std::string> candidates;
  if (!places.programDirectory.empty()) {
    candidates.push_back(pathIn(places.programDirectory, fileName));
  }
  // A relative XDG_CONFIG_HOME is ignored, as an unset one is.
  std::string userConfig;
  // With XDG_CONFIG_HOME "conf" and HOME "/home/u", the .config under HOME is taken; if neither is
  // absolute, userConfig stays empty and the list has no user entry.
  if (!places.xdgConfigHome.empty() && places.xdgConfigHome[0] == '/') {
    userConfig = places.xdgConfigHome;
  } else if (!places.home.empty() && places.home[0] == '/') {
    userConfig = pathIn(places.home, ".config");
  }
  if (!userConfig.empty()) {
    candidates.push_back(pathIn(pathIn(userConfig, directoryName), fileName));
  }
  if (!places.dataDirectory.empty()) candidates.push_back(pathIn(places.dataDirectory, fileName));
  return candidates;
}

std::string firstExistingFile(const std::vector<std::string>& candidates,
                              const std::function<bool(const std::string&)>& exists) {
  for (const std::string& candidate : candidates) {
    if (exists(candidate)) return candidate;
  }
  // Empty means that no candidate exists.
  return "";
}

std::string findConfigFile(const std::string& programPath, const std::string& dataDirectory,
                           const std::string& directoryName, const std::string& fileName) {
  ConfigPlaces places;
  // Without a program path the directory stays empty, which leaves its candidate out.
  if (!programPath.empty()) places.programDirectory = splitPath(programPath).directory;
  places.xdgConfigHome = environmentValue("XDG_CONFIG_HOME");
  places.home = environmentValue("HOME");
  places.dataDirectory = dataDirectory;
  return firstExistingFile(configFileCandidates(places, directoryName, fileName),
                           [](const std::string& path) {
                             FileInfo info;
                             // A directory of that name, or a path whose fileInfo call fails, is
                             // passed over and the search goes on.
                             return fileInfo(path, info) == 0 && info.type == FileType::kRegular;
                           });
}

}  // namespace host
