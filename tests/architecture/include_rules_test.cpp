// Which folder of src may include which, as docs/ARCHITECTURE.md writes it, checked on the
// #include lines of every source: the host knows nothing above it, the application nothing of the
// host or of the platform's own headers, no application folder reaches back into src/app or
// into a folder above it, and the application folders, and the modules, include each other
// without a cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Inclusion {
  std::string folder;  // the including file's folder under src ("browser")
  std::string file;    // for messages: "browser/list_panels.cpp"
  std::string target;  // as written: "screen/windows.h", or "dos_drives.h" without a folder
};

// Every quoted #include of the .h and .cpp files under sourceRoot, sorted by file.
std::vector<Inclusion> readInclusions(const fs::path& sourceRoot) {
  static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Inclusion> found;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
    std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    fs::path relative = entry.path().lexically_relative(sourceRoot);
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, match, includeLine)) continue;
      found.push_back({relative.begin()->string(), relative.generic_string(), match[1]});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Inclusion& a, const Inclusion& b) { return a.file < b.file; });
  return found;
}

// The application folders in the order the architecture page writes them, lowest first: the
// `src/...` names of its line "Application folders, lowest first: ...".
std::vector<std::string> writtenOrder(const fs::path& page) {
  std::ifstream in(page);
  std::string line;
  const std::string heading = "Application folders, lowest first:";
  while (std::getline(in, line) && line.rfind(heading, 0) != 0) {
  }
  std::vector<std::string> order;
  static const std::regex folder(R"(`src/([a-z_]+)`)");
  for (std::sregex_iterator it(line.begin(), line.end(), folder), end; it != end; ++it) {
    order.push_back((*it)[1]);
  }
  return order;
}

std::string targetFolder(const std::string& target) {
  std::size_t slash = target.find('/');
  return slash == std::string::npos ? std::string() : target.substr(0, slash);
}

// A cycle among the application folders as "a -> b -> a", or "" when there is none.
std::string findCycle(const std::map<std::string, std::set<std::string>>& uses) {
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    auto found = uses.find(folder);
    if (found != uses.end()) {
      for (const std::string& next : found->second) {
        if (state[next] == 1) {
          auto start = std::find(path.begin(), path.end(), next);
          for (auto it = start; it != path.end(); ++it) cycle += *it + " -> ";
          cycle += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, targets] : uses) {
    if (state[folder] == 0 && visit(folder)) break;
  }
  return cycle;
}

std::vector<std::string> layerViolations(const std::vector<Inclusion>& inclusions,
                                         const std::vector<std::string>& order) {
  std::vector<std::string> violations;
  auto rank = [&](const std::string& folder) {
    auto it = std::find(order.begin(), order.end(), folder);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
  };
  std::map<std::string, std::set<std::string>> uses;
  for (const Inclusion& inclusion : inclusions) {
    const std::string& from = inclusion.folder;
    std::string to = targetFolder(inclusion.target);
    std::string where = inclusion.file + " includes \"" + inclusion.target + "\": ";
    if (from == "host") {
      if (to != "host") violations.push_back(where + "the host knows nothing above it");
      continue;
    }
    if (from == "platform") {
      if (!to.empty() && to != "platform" && to != "host") {
        violations.push_back(where + "the platform knows nothing of the application");
      }
      continue;
    }
    if (rank(from) < 0) {
      violations.push_back(where + "src/" + from + " is not in the written order of folders");
      continue;
    }
    if (to == "host") {
      violations.push_back(where + "a reach into the host layer");
    } else if (to.empty() || inclusion.target.rfind("platform/internal/", 0) == 0) {
      violations.push_back(where + "a reach into the platform's own headers");
    } else if (to == "app" && from != "app") {
      violations.push_back(where + "a back reference into src/app");
    } else if (to != "platform" && rank(to) < 0) {
      violations.push_back(where + "src/" + to + " is not in the written order of folders");
    } else if (to != "platform" && rank(to) > rank(from)) {
      violations.push_back(where + "a back reference into src/" + to + ", above src/" + from);
    }
    if (to != from && rank(to) >= 0) uses[from].insert(to);
  }
  std::string cycle = findCycle(uses);
  if (!cycle.empty()) violations.push_back("a cycle between application folders: " + cycle);
  return violations;
}

// A module is a header and its source ("app/main_loop" of main_loop.h and main_loop.cpp): a cycle
// among the modules that include each other, as "a -> b -> a", or "" when there is none.
std::string moduleCycle(const std::vector<Inclusion>& inclusions) {
  auto moduleOf = [](const std::string& path) { return path.substr(0, path.rfind('.')); };
  std::map<std::string, std::set<std::string>> uses;
  for (const Inclusion& inclusion : inclusions) {
    if (targetFolder(inclusion.target).empty()) continue;  // the platform's own headers
    std::string from = moduleOf(inclusion.file);
    std::string to = moduleOf(inclusion.target);
    if (to != from) uses[from].insert(to);
  }
  return findCycle(uses);
}

std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << line << "\n";
  return out.str();
}

TEST(IncludeRules, TheSourceTreeKeepsTheWrittenLayers) {
  fs::path root(TRELVAN_SOURCE_DIR);
  std::vector<std::string> order = writtenOrder(root / "docs/ARCHITECTURE.md");
  ASSERT_FALSE(order.empty()) << "docs/ARCHITECTURE.md writes no order of application folders";
  EXPECT_EQ(order.back(), "app") << "only src/app knows the whole program";
  std::vector<Inclusion> inclusions = readInclusions(root / "src");
  ASSERT_GT(inclusions.size(), 100u) << "the sources were not found";
  EXPECT_EQ(joined(layerViolations(inclusions, order)), "");
}

TEST(IncludeRules, ModulesIncludeEachOtherWithoutACycle) {
  std::vector<Inclusion> inclusions = readInclusions(fs::path(TRELVAN_SOURCE_DIR) / "src");
  EXPECT_EQ(moduleCycle(inclusions), "");

  TempDir dir;
  dir.write("app/loop.cpp", "#include \"app/loop.h\"\n#include \"app/mouse.h\"\n");
  dir.write("app/mouse.cpp", "#include \"app/loop.h\"\n");
  EXPECT_EQ(moduleCycle(readInclusions(dir.path())), "app/loop -> app/mouse -> app/loop");
}

TEST(IncludeRules, EachKindOfFaultIsFound) {
  const std::vector<std::string> order = {"screen", "config", "browser", "app"};
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path under src, one include
    const char* expected;  // part of the one violation; "" for none
  };
  const std::vector<Case> cases = {
      {"downward and platform includes are allowed",
       {{"browser/a.cpp", "screen/b.h"},
        {"app/m.cpp", "browser/a.h"},
        {"screen/b.cpp", "platform/pc.h"},
        {"platform/p.cpp", "dos_drives.h"},
        {"platform/q.cpp", "host/display.h"}},
       ""},
      {"an application folder reaching back into src/app",
       {{"screen/b.cpp", "app/state.h"}},
       "back reference into src/app"},
      {"a folder including one above it", {{"screen/b.cpp", "config/c.h"}}, "above src/screen"},
      {"the application reaching into the host",
       {{"browser/a.cpp", "host/file_system.h"}},
       "host layer"},
      {"the application reaching into the platform's own headers",
       {{"config/c.cpp", "dos_drives.h"}},
       "platform's own"},
      {"the host reaching up", {{"host/t.cpp", "platform/pc.h"}}, "host knows nothing"},
      {"a folder missing from the written order",
       {{"extra/x.cpp", "screen/b.h"}},
       "not in the written order"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [path, target] : c.files) dir.write(path, "#include \"" + target + "\"\n");
    std::vector<std::string> violations = layerViolations(readInclusions(dir.path()), order);
    if (*c.expected == '\0') {
      EXPECT_EQ(joined(violations), "") << c.what;
    } else {
      ASSERT_EQ(violations.size(), 1u) << c.what << "\n" << joined(violations);
      EXPECT_NE(violations[0].find(c.expected), std::string::npos)
          << c.what << ": " << violations[0];
    }
  }
}

TEST(IncludeRules, ACycleIsFoundWhateverOrderIsWritten) {
  TempDir dir;
  dir.write("browser/a.cpp", "#include \"config/c.h\"\n");
  dir.write("config/c.cpp", "  #  include \"browser/a.h\"  // spaced as the preprocessor allows\n");
  std::vector<std::string> violations =
      layerViolations(readInclusions(dir.path()), {"config", "browser", "app"});
  std::string all = joined(violations);
  EXPECT_NE(all.find("back reference into src/browser, above src/config"), std::string::npos)
      << all;
  EXPECT_NE(all.find("a cycle between application folders: browser -> config -> browser"),
            std::string::npos)
      << all;
}

}  // namespace
