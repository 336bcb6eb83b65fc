/*
 * Keeps the text of the most recent failure next to the DOS code that reports it. The fail
 * functions store the text and hand the code back, so a caller can record and return in one
 * statement. There is one text for the whole program, and a success does not clear it.
 */
#include "dos_errors.h"

#include <string>

#include "host/file_system.h"
#include "platform/dos.h"

namespace dos {

namespace {

std::string lastError;

const char* descriptionOf(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kPathNotFound:
      return "Path not found";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "Access denied";
    case kInvalidHandle:
      return "Invalid handle";
    case kInvalidDrive:
      return "Invalid drive";
    case kNoMoreFiles:
      return "No more files";
    case kSeekError:
      return "Seek error";
    case kWriteFault:
      return "Write fault";
    case kReadFault:
      return "Read fault";
    case kDiskFull:
      return "Disk full";
    case kNameTooLong:
      return "Not a DOS name (at most 8 characters, a dot and 3 more), or the path is too long";
    default:
      return "Failed";
  }
}

// The caller says what a missing entry means: openEntryForReading passes kFileNotFound, while
// createText passes kPathNotFound when it opens a directory.
int dosCodeOf(host::ErrorKind kind, int notFound, int otherwise) {
  switch (kind) {
    case host::ErrorKind::kNotFound:
      return notFound;
    case host::ErrorKind::kNotDirectory:
      return kPathNotFound;
    case host::ErrorKind::kAccessDenied:
    case host::ErrorKind::kIsDirectory:
      return kAccessDenied;
    case host::ErrorKind::kNoSpace:
      return kDiskFull;
    case host::ErrorKind::kTooManyOpen:
      return kTooManyOpenFiles;
    case host::ErrorKind::kNameTooLong:
      return kNameTooLong;
    case host::ErrorKind::kBadDescriptor:
      return kInvalidHandle;
    default:
      return otherwise;
  }
}

}  // namespace

int fail(int code) { return fail(code, descriptionOf(code)); }

int fail(int code, const char* text) {
  lastError = text;
  return code;
}

// The text kept is the host's own, even where the code falls back to otherwise.
int failHost(int hostError, int notFound, int otherwise) {
  lastError = host::errorText(hostError);
  return dosCodeOf(host::errorKind(hostError), notFound, otherwise);
}

// The pointer holds only until the text next changes, so recordFailure copies it.
const char* lastErrorText() { return lastError.c_str(); }

void resetLastError() { lastError.clear(); }

LastErrorKept::LastErrorKept() : text_(lastError) {}

// Puts back the text saved at construction, dropping that of failures met in between.
LastErrorKept::~LastErrorKept() { lastError.swap(text_); }

}  // namespace dos
