#include "generate/save_build_files.h"

#include "config/makefile_reader.h"
#include "config/project_name.h"
#include "config/settings.h"
#include "generate/batch_file.h"
#include "generate/build_file.h"
#include "generate/makefile_writer.h"
#include "platform/dos.h"

namespace {

// The drive and directory being browsed, and the start drive's own current directory, so that
// writing into the start directory leaves both as they were.
struct Place {
  int16_t drive = 0;
  FixedText<260> directory;
  FixedText<260> startDriveDirectory;
};

bool selectDriveChecked(int16_t drive) {
  dos::selectDrive(drive);
  return dos::currentDrive() == drive;
}

// False, with the reason, when the start directory cannot be made current; the place is then as
// it was.
bool enterStartDirectory(int16_t startDrive, const char* startDirectory, Place& place,
                         SaveResult& result) {
  place.drive = dos::currentDrive();
  dos::currentDirectory(place.directory);
  result.failedName.assign(startDirectory);
  if (!selectDriveChecked(startDrive)) {
    result.error = dos::kInvalidDrive;
    result.reason.assign("The drive cannot be selected");
    return false;
  }
  dos::currentDirectory(place.startDriveDirectory);
  result.error = dos::changeDirectory(startDirectory);
  if (result.error != dos::kOk) {
    result.reason.assign(dos::lastErrorText());
    selectDriveChecked(place.drive);
    return false;
  }
  result.failedName.clear();
  return true;
}

bool returnTo(const Place& place) {
  bool restored = place.startDriveDirectory.empty() ||
                  dos::changeDirectory(place.startDriveDirectory.c_str()) == dos::kOk;
  if (!selectDriveChecked(place.drive)) return false;
  if (!place.directory.empty() && dos::changeDirectory(place.directory.c_str()) != dos::kOk) {
    return false;
  }
  return restored;
}

// Each file of the set as its writer will name it, checked before anything is scanned or asked,
// with the leftovers of a save that was killed removed from beside it.
bool mayReplaceEveryFile(SaveResult& result) {
  FixedText<131> linkerFile;
  linkerFileName(linkerFile);
  const char* names[] = {settings.makefilename.c_str(), linkerFile.c_str(),
                         settings.batchfilename.c_str()};
  const int count = settings.batchfilename.empty() ? 2 : 3;  // a batch file only when named
  // What a save killed on the way (kill -9) left beside the files goes first.
  int failed = -1;
  int error = dos::removeLeftovers(names, count, failed);
  for (int i = 0; i < count && error == dos::kOk; ++i) {
    error = dos::checkTextTarget(names[i]);
    if (error != dos::kOk) failed = i;
  }
  if (error == dos::kOk) return true;
  result.error = error;
  result.failedName.assign(names[failed]);
  result.reason.assign(dos::lastErrorText());
  return false;
}

SaveOutcome writeBuildFiles(SaveStatus& status, SaveResult& result) {
  if (!mayReplaceEveryFile(result)) return CannotWrite;
  const char* makefile = settings.makefilename.c_str();
  if (isForeignMakefile(makefile) && !status.mayReplaceMakefile(makefile)) return Declined;
  StagedFiles staged;
  int error = processProgramList(staged, status);
  if (error == dos::kOk && !settings.batchfilename.empty()) error = writeBatchFile(staged, status);
  if (error == dos::kOk) error = replaceStagedFiles(staged);
  if (error == dos::kOk) return Saved;
  result.error = error;
  result.failedName.assign(staged.failedName.c_str());
  result.reason.assign(staged.reason.c_str());
  return CannotWrite;
}

}  // namespace

SaveResult saveBuildFiles(int16_t startDrive, const char* startDirectory, SaveStatus& status) {
  SaveResult result;
  if (const char* fault = projectNameFault(settings.projectname.c_str())) {
    result.outcome = BadProjectName;
    result.failedName.assign(settings.projectname.c_str());
    result.reason.assign(fault);
    return result;
  }
  Place place;
  if (!enterStartDirectory(startDrive, startDirectory, place, result)) {
    result.outcome = CannotEnter;
    return result;
  }
  result.outcome = writeBuildFiles(status, result);
  result.placeRestored = returnTo(place);
  return result;
}
