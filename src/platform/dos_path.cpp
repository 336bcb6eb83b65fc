#include "dos_path.h"

#include "dos_names.h"
#include "platform/dos.h"
#include "platform/letter_case.h"

namespace dos {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

int normalisePath(std::string_view text, const DriveTable& table, DosPath& path) {
  if (text.empty()) return kPathNotFound;
  int16_t drive = table.current;
  if (text.size() >= 2 && text[1] == ':') {
    char letter = upperLetter(text[0]);
    if (letter < 'A' || letter > 'Z') return kInvalidDrive;
    drive = static_cast<int16_t>(letter - 'A' + 1);
    text.remove_prefix(2);
  }
  if (drive < 1 || drive > kLastDrive || !table.drives[drive].mounted) return kInvalidDrive;

  path.drive = drive;
  path.names.clear();
  if (text.empty() || !isSeparator(text.front())) path.names = table.drives[drive].directory;

  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    std::string_view name = text.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!path.names.empty()) path.names.pop_back();
      continue;
    }
    if (!isDosName(name)) return kNameTooLong;
    path.names.push_back(upperDos(name));
  }
  // "C:\" and the names with a backslash between each two.
  std::size_t length = 3;
  for (const std::string& name : path.names) length += name.size() + 1;
  if (!path.names.empty()) --length;
  return length > kLongestPath ? kNameTooLong : kOk;
}

std::string formatPath(const DosPath& path) {
  std::string text(1, static_cast<char>('A' + path.drive - 1));
  text += ":\\";
  for (std::size_t i = 0; i < path.names.size(); ++i) {
    if (i > 0) text += '\\';
    text += path.names[i];
  }
  return text;
}

}  // namespace dos
