#include "dos_path.h"

#include <cstring>

#include "dos_names.h"
#include "platform/dos.h"
#include "platform/letter_case.h"

namespace dos {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

constexpr std::size_t kRootLength = 3;  // "C:\"

// The names of a full form, gathered from its last name back to its first, so that each ".."
// only counts the names before it that it takes back and nothing needs a stack: the names are
// written from the end of body on.
class NamesFromTheEnd {
 public:
  // false when the full form would be longer than a DOS path.
  bool prepend(std::string_view name) {
    std::size_t needed = name.size() + (start_ < sizeof body_ ? 1 : 0);
    if (needed > start_) return false;
    if (start_ < sizeof body_) body_[--start_] = '\\';
    start_ -= name.size();
    for (std::size_t i = 0; i < name.size(); ++i) body_[start_ + i] = upperLetter(name[i]);
    if (lastName_ == kNone) lastName_ = start_;
    return true;
  }

  void store(int16_t drive, PathText& path) const {
    path.drive = drive;
    path.text[0] = static_cast<char>('A' + drive - 1);
    path.text[1] = ':';
    path.text[2] = '\\';
    std::size_t used = sizeof body_ - start_;
    std::memcpy(path.text + kRootLength, body_ + start_, used);
    path.length = static_cast<uint16_t>(kRootLength + used);
    path.text[path.length] = '\0';
    path.lastName =
        lastName_ == kNone ? path.length : static_cast<uint16_t>(kRootLength + lastName_ - start_);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  char body_[kLongestPath - kRootLength];
  std::size_t start_ = sizeof body_;
  std::size_t lastName_ = kNone;  // where the last name was written
};

}  // namespace

int normaliseText(std::string_view text, const DriveTable& table, PathText& path) {
  if (text.empty()) return kPathNotFound;
  int16_t drive = table.current;
  if (text.size() >= 2 && text[1] == ':') {
    char letter = upperLetter(text[0]);
    if (letter < 'A' || letter > 'Z') return kInvalidDrive;
    drive = static_cast<int16_t>(letter - 'A' + 1);
    text.remove_prefix(2);
  }
  if (drive < 1 || drive > kLastDrive || !table.drives[drive].mounted) return kInvalidDrive;

  // Every name given must be a DOS name, also one that a ".." after it takes back.
  NamesFromTheEnd names;
  std::size_t takenBack = 0;
  std::size_t end = text.size();
  path.endsInName = false;
  while (end > 0) {
    std::size_t start = end;
    while (start > 0 && !isSeparator(text[start - 1])) --start;
    std::string_view name = text.substr(start, end - start);
    if (end == text.size()) path.endsInName = !name.empty() && name != "." && name != "..";
    end = start > 0 ? start - 1 : 0;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      ++takenBack;
    } else if (!isDosName(name)) {
      return kNameTooLong;
    } else if (takenBack > 0) {
      --takenBack;
    } else if (!names.prepend(name)) {
      return kNameTooLong;
    }
  }
  if (text.empty() || !isSeparator(text.front())) {
    const std::vector<std::string>& current = table.drives[drive].directory;
    for (std::size_t i = current.size(); i > 0; --i) {
      if (takenBack > 0) {
        --takenBack;
      } else if (!names.prepend(current[i - 1])) {
        return kNameTooLong;
      }
    }
  }
  // A ".." left over stays at the root.
  names.store(drive, path);
  return kOk;
}

int normalisePath(std::string_view text, const DriveTable& table, DosPath& path) {
  PathText full;
  int error = normaliseText(text, table, full);
  if (error != kOk) return error;
  path.drive = full.drive;
  path.names.clear();
  std::size_t start = kRootLength;
  while (start < full.length) {
    std::size_t end = start;
    while (end < full.length && full.text[end] != '\\') ++end;
    path.names.emplace_back(full.text + start, end - start);
    start = end + 1;
  }
  return kOk;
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
