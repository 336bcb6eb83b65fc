/*
 * Builds a save's files one by one, then puts them in place together. stageBuildFile adds each
 * completed file to the set, and replaceStagedFiles hands the whole set over; on failure both
 * leave the name and reason in it.
 */
#include "generate/build_file.h"

namespace {

int recordFailure(StagedFiles& staged, const char* path, int error, const char* reason) {
  staged.failedName.assign(path);
  staged.reason.assign(reason);
  return error;
}

}  // namespace

int stageBuildFile(StagedFiles& staged, const char* path,
                   const std::function<void(TextOutput& output)>& fill) {
  if (staged.count >= StagedFiles::kMostFiles) {
    return recordFailure(staged, path, dos::kTooManyOpenFiles, "Too many files in one save");
  }
  dos::File& file = staged.files[staged.count];
  int error = dos::createText(path, file);
  if (error != dos::kOk) return recordFailure(staged, path, error, dos::lastErrorText());
  TextOutput output(file);
  fill(output);
  if (output.error() != dos::kOk) {
    file.state.reset();  // nothing of it is kept
    return recordFailure(staged, path, output.error(), output.reason());
  }
  error = dos::finishText(file);
  if (error != dos::kOk) return recordFailure(staged, path, error, dos::lastErrorText());
  staged.names[staged.count].assign(path);
  // Counted only once finished, so a file that failed is not among those replaced.
  ++staged.count;
  return dos::kOk;
}

int replaceStagedFiles(StagedFiles& staged) {
  dos::File* order[StagedFiles::kMostFiles];
  int16_t names[StagedFiles::kMostFiles];
  for (int16_t step = 1; step <= staged.count; ++step) {
    // Three files go in the order 1, 2, 0, so the first staged comes last; with none the loop
    // never divides by zero.
    int16_t index = static_cast<int16_t>(step % staged.count);  // 1, 2, ..., then 0
    order[step - 1] = &staged.files[index];
    names[step - 1] = index;
  }
  int failed = -1;
  int error = dos::replaceTogether(order, staged.count, failed);
  if (error == dos::kOk) return dos::kOk;
  // failed is a position in order, not in staged: of three files, position 0 is file 1.
  const char* name = failed >= 0 ? staged.names[names[failed]].c_str() : "";
  return recordFailure(staged, name, error, dos::lastErrorText());
}
