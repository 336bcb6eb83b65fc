#pragma once
// DOS paths in their full form: a drive and the names from its root down, as the drive table
// (what each drive letter stands for, and its current directory) lets a path be read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

constexpr int16_t kLastDrive = 26;         // Z:
constexpr std::size_t kLongestPath = 259;  // "C:\..." without its terminator

struct DriveState {
  bool mounted = false;
  std::string hostRoot;                // absolute, without symbolic links
  std::vector<std::string> directory;  // current directory: DOS names in upper case
};

struct DriveTable {
  std::array<DriveState, kLastDrive + 1> drives;  // by drive number, 1 = A; 0 is unused
  int16_t current = 0;
};

struct DosPath {
  int16_t drive = 0;
  std::vector<std::string> names;  // in upper case; empty for the root
};

// A path's full form as one text, "C:\PROJ\MAIN.C" ("C:\" for a root), in upper case: what the
// calls that open or look for one file read a path into, with no room taken from the heap.
struct PathText {
  int16_t drive = 0;
  uint16_t length = 0;
  uint16_t lastName = 0;        // where the last name begins; length for a root
  bool endsInName = false;      // as given: not in a separator, "." or ".." (a file's path)
  char text[kLongestPath + 1];  // zero-terminated

  std::string_view full() const { return std::string_view(text, length); }
  // Up to the last name, its backslash included: "C:\PROJ\", "C:\" for a name in the root.
  std::string_view directory() const { return std::string_view(text, lastName); }
  std::string_view name() const { return full().substr(lastName); }
  bool isRoot() const { return lastName == length; }
};

// Reads a path given with '\' or '/', an optional drive ("D:FOO" starts from D:'s current
// directory, "\FOO" from the root), "." and ".." (".." at a root stays there). Returns 0,
// kInvalidDrive for a drive that is not mounted, kNameTooLong for a name that is not a DOS name
// or a full form longer than kLongestPath, kPathNotFound for an empty path.
int normalisePath(std::string_view text, const DriveTable& table, DosPath& path);
// The same, read into the text of the full form.
int normaliseText(std::string_view text, const DriveTable& table, PathText& path);

// "C:\PROJ\MAIN.C", "C:\" for a root.
std::string formatPath(const DosPath& path);

}  // namespace dos
