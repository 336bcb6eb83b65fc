/*
 * Turns a drive map such as "C=/a;D=/b" into a list of drive numbers and host roots. parseDriveMap
 * cuts the text at each ';' and trims the piece, parseEntry checks it and fills in one mapping,
 * and the first bad or repeated entry ends the work with a message in error.
 */
#include "dos_drive_map.h"

#include "dos_names.h"
#include "platform/letter_case.h"

namespace dos {

namespace {

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "/a//b/" as "/a/b": the form drive roots are compared in.
std::string withoutExtraSlashes(std::string_view path) {
  std::string clean;
  for (char c : path) {
    if (c != '/' || clean.empty() || clean.back() != '/') clean += c;
  }
  // A lone "/" is left alone, so that the root directory does not become an empty string.
  if (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

bool parseEntry(std::string_view entry, DriveMapping& mapping, std::string& error) {
  char letter = entry.empty() ? '\0' : upperLetter(entry[0]);
  if (entry.size() < 2 || letter < 'A' || letter > 'Z' || entry[1] != '=') {
    error = "\"" + std::string(entry) + "\" is not a drive letter, '=' and a host directory";
    return false;
  }
  std::string_view root = entry.substr(2);
  // Blanks are trimmed only around the whole entry, so "C= /a" is refused here: its directory
  // begins with a blank.
  if (root.empty() || root.front() != '/') {
    error = "drive " + std::string(1, letter) + ": needs an absolute host directory (one that " +
            "begins with '/'), not \"" + std::string(root) + "\"";
    return false;
  }
  mapping.drive = static_cast<int16_t>(letter - 'A' + 1);
  mapping.hostRoot = withoutExtraSlashes(root);
  return true;
}

}  // namespace

// On failure drives still holds the entries before the bad one, so use it only when the result is
// true.
bool parseDriveMap(std::string_view text, std::vector<DriveMapping>& drives, std::string& error) {
  drives.clear();
  std::size_t start = 0;
  // The last piece sets start to size + 1, which ends the loop. An empty text or a closing ';'
  // gives an empty piece, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view entry = trimBlanks(text.substr(start, end - start));
    start = end + 1;
    if (entry.empty()) continue;
    DriveMapping mapping;
    if (!parseEntry(entry, mapping, error)) return false;
    for (const DriveMapping& earlier : drives) {
      if (earlier.drive == mapping.drive) {
        error = "drive " + std::string(1, static_cast<char>('A' + mapping.drive - 1)) +
                ": is mapped twice";
        return false;
      }
    }
    drives.push_back(mapping);
  }
  return true;
}

}  // namespace dos
