#pragma once
// Where a program's configuration file is looked for, in this order: beside the program, in the
// user's configuration directory for it ($XDG_CONFIG_HOME/NAME, or ~/.config/NAME when that is
// unset or not an absolute path), then in the installed data directory. The first that exists
// is the one read.

#include <functional>
#include <string>
#include <vector>

namespace host {

struct ConfigPlaces {
  std::string programDirectory;  // empty: the program's own place is not known
  std::string xdgConfigHome;     // $XDG_CONFIG_HOME as set
  std::string home;              // $HOME as set
  std::string dataDirectory;     // empty: none installed
};

// The candidate files, in the order looked at; places that cannot be formed are left out.
std::vector<std::string> configFileCandidates(const ConfigPlaces& places,
                                              const std::string& directoryName,
                                              const std::string& fileName);

// The first candidate that exists as a regular file (exists tells), or "" when none does.
std::string firstExistingFile(const std::vector<std::string>& candidates,
                              const std::function<bool(const std::string&)>& exists);

// The same over this process's environment and file system; programPath is the program's own
// file.
std::string findConfigFile(const std::string& programPath, const std::string& dataDirectory,
                           const std::string& directoryName, const std::string& fileName);

}  // namespace host
