// The current drive, the current directory of every drive, and paths made absolute.

#include <algorithm>

#include "dos_drives.h"
#include "dos_errors.h"
#include "platform/dos.h"

namespace dos {

namespace {

constexpr int16_t kFewestDrives = 5;  // DOS reports at least A: to E:

// The whole text in span, or nothing and kNameTooLong when it does not fit.
int store(std::string_view text, TextSpan span) {
  if (text.size() > span.capacity()) {
    span.clear();
    return fail(kNameTooLong);
  }
  span.assign(text.data(), text.size());
  return kOk;
}

}  // namespace

int16_t currentDrive() { return driveTable().current; }

int16_t selectDrive(int16_t drive) {
  DriveTable& table = driveTable();
  if (drive >= 1 && drive <= kLastDrive && table.drives[drive].mounted) table.current = drive;
  int16_t highest = kFewestDrives;
  for (int16_t letter = 1; letter <= kLastDrive; ++letter) {
    if (table.drives[letter].mounted) highest = std::max(highest, letter);
  }
  return highest;
}

int currentDirectory(TextSpan path) {
  const DriveTable& table = driveTable();
  if (table.current == 0) {
    path.clear();
    return fail(kInvalidDrive);
  }
  DosPath current{table.current, table.drives[table.current].directory};
  return store(formatPath(current), path);
}

int changeDirectory(const char* path) {
  DosPath target;
  int error = normalisePath(path, driveTable(), target);
  if (error != kOk) return fail(error);
  std::string hostDirectory;
  error = hostDirectoryOf(target, hostDirectory);
  if (error != kOk) return error;
  driveTable().drives[target.drive].directory = target.names;
  return kOk;
}

int makeAbsolute(const char* path, TextSpan absolute) {
  PathText full;
  int error = normaliseText(path, driveTable(), full);
  if (error != kOk) {
    absolute.clear();
    return fail(error);
  }
  return store(full.full(), absolute);
}

}  // namespace dos
