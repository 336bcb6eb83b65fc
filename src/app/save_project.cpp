#include "app/save_project.h"

#include "config/settings.h"
#include "generate/batch_file.h"
#include "generate/makefile_writer.h"
#include "platform/dos.h"
#include "project/program_list.h"
#include "project/project_screens.h"
#include "screen/tone.h"

namespace {

// The drive and directory being browsed, and the start drive's own current directory, so that
// writing into the start directory leaves both as they were.
struct BrowsePlace {
  int16_t drive = 0;
  FixedText<260> directory;
  FixedText<260> startDriveDirectory;
};

BrowsePlace enterStartDirectory() {
  BrowsePlace place;
  place.drive = dos::currentDrive();
  dos::currentDirectory(place.directory);
  dos::selectDrive(startDrive);
  dos::currentDirectory(place.startDriveDirectory);
  dos::changeDirectory(startDirectory.c_str());
  return place;
}

void returnTo(const BrowsePlace& place) {
  if (!place.startDriveDirectory.empty()) dos::changeDirectory(place.startDriveDirectory.c_str());
  dos::selectDrive(place.drive);
  if (!place.directory.empty()) dos::changeDirectory(place.directory.c_str());
}

// 0 when every file was written; a writer that fails has told the user already.
int writeBuildFiles() {
  if (processProgramList() != 0) return 1;
  if (!settings.batchfilename.empty() && writeBatchFile() != 0) return 1;
  return 0;
}

}  // namespace

void saveProject() {
  if (settings.projectname.empty()) {
    tone(1200, 10000);
    editProjectName();
    if (settings.projectname.empty()) return;
  }
  BrowsePlace browsed = enterStartDirectory();
  int failed = writeBuildFiles();
  returnTo(browsed);
  if (failed != 0) return;
  tone(800, 10000);
  tone(500, 10000);
}
