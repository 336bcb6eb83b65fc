// Text files: output goes to a hidden temporary beside the target and replaces the target only
// when every write and the close have succeeded (in two stages, when several files must change
// together); output that comes out byte for byte as the target already is leaves the target
// alone, with no temporary made. Input is read in lines of bounded length, or in whole lines.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dos_drives.h"
#include "dos_errors.h"
#include "dos_leftover_sweeps.h"
#include "dos_listing_cache.h"
#include "dos_names.h"
#include "dos_read_ahead.h"
#include "dos_reads.h"
#include "host/file_system.h"
#include "host/signal_cleanup.h"
#include "platform/dos.h"
#include "platform/read_ahead.h"

namespace dos {

namespace {

constexpr std::size_t kBufferSize = 16384;
constexpr std::size_t kTemporaryNameRoom = 64;
constexpr const char kOldSuffix[] = ".old";

// A temporary is named after its target (cut, as a link may lead to a long host name), hidden by
// its '.', then the id of the process that writes it and a unique number: ".makefile.4711.123456".
// The old file a set keeps has ".old" after that. By the id, the next save knows what a save
// killed on the way left behind.
std::string temporaryPrefix(const std::string& targetName) {
  return "." + targetName.substr(0, kTemporaryNameRoom) + ".";
}

bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The id of the process whose temporary or kept old file this is, or 0: prefix is the
// temporaryPrefix of the target's name, made once for every name of a directory.
int writerOf(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  std::string_view rest = name.substr(prefix.size());
  const std::size_t oldLength = sizeof kOldSuffix - 1;
  if (rest.size() > oldLength && rest.substr(rest.size() - oldLength) == kOldSuffix) {
    rest.remove_suffix(oldLength);
  }
  std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos || dot > 9 || !allDigits(rest.substr(0, dot)) ||
      !allDigits(rest.substr(dot + 1))) {
    return 0;
  }
  return std::stoi(std::string(rest.substr(0, dot)));
}

}  // namespace

struct FileState {
  int descriptor = -1;
  bool writing = false;
  // Output: the temporary is written, then renamed over the target. Both are named in the
  // target's directory, held open, so that neither is looked for in another directory should
  // that one be renamed meanwhile.
  int directoryDescriptor = -1;
  std::string hostDirectory;  // the directory's path when the file was created
  std::string temporaryName;
  std::string targetName;
  int removalHold = -1;   // a signal that ends the program removes the temporary
  bool finished = false;  // written, synced and closed: waiting to replace its target
  bool placed = false;    // renamed over its target: there is no temporary any more
  // Output over a regular file is compared with it as it goes, and nothing is written while the
  // two agree: the temporary is made at the first byte that differs, given the bytes that agreed
  // (read back from the old file, so that memory holds one block, not the file), and written on
  // from there. Output that ends where the old file ends is the old file: nothing to put in place.
  int oldDescriptor = -1;  // the target, open for reading while the output agrees with it
  int64_t agreed = 0;      // bytes of output found equal to the target's first bytes
  bool unchanged = false;  // finished as the very bytes of its target
  // The target's bytes that the output is compared with: a block read from oldBlockStart on.
  std::unique_ptr<char[]> oldBlock;
  int64_t oldBlockStart = 0;
  std::size_t oldBlockEnd = 0;
  bool oldEndSeen = false;  // the block came back short: the target ends with it
  bool keepsMode = false;   // the temporary takes mode, the target's permissions
  uint32_t mode = 0;
  int error = kOk;  // the first failed write; every later write and the close report it
  std::string errorText;
  std::string buffer;  // output not yet written
  // Input: one block read from inputOffset on, handed out from readPosition to inputEnd.
  std::unique_ptr<char[]> input;
  int64_t inputOffset = 0;
  std::size_t inputEnd = 0;
  std::size_t readPosition = 0;
  int64_t sizeWhenOpened = 0;
  bool shortRead = false;  // the block came back shorter than asked for

  FileState() = default;
  FileState(const FileState&) = delete;
  FileState& operator=(const FileState&) = delete;
  // A file left open is closed; output that never replaced its target is discarded.
  ~FileState();
};

namespace {

bool isOpenFor(const File& file, bool writing) {
  return file.state != nullptr && file.state->writing == writing &&
         (file.state->descriptor >= 0 || file.state->oldDescriptor >= 0);
}

// The last name as the caller wrote it, for the case of a new file.
std::string_view lastNameAsGiven(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Removes the temporary of output that will not replace its target. Temporaries are hidden
// names, which the directory's listing does not hold.
void discardOutput(FileState& state) {
  if (state.directoryDescriptor < 0) return;
  if (!state.placed && !state.temporaryName.empty()) {
    changeOwnEntry(state.hostDirectory, "",
                   [&] { return host::removeIn(state.directoryDescriptor, state.temporaryName); });
  }
  host::releaseRemoval(state.removalHold);
  host::closeFile(state.directoryDescriptor);
  state.directoryDescriptor = -1;
}

// Keeps the failure just reported (error, with lastErrorText) for every later write and the close.
int recordFailure(FileState& state, int error) {
  state.error = error;
  state.errorText = lastErrorText();
  return error;
}

int recordWriteFailure(FileState& state, int hostError) {
  return recordFailure(state, failHost(hostError, kWriteFault, kWriteFault));
}

// Creates the hidden temporary beside the target, which a signal that ends the program removes.
int createTemporary(FileState& state) {
  std::string prefix = temporaryPrefix(state.targetName) + std::to_string(host::processId()) + ".";
  int hostError = changeOwnEntry(state.hostDirectory, "", [&] {
    host::SignalsDeferred deferred;
    int created = host::createUniqueIn(state.directoryDescriptor, prefix, state.descriptor,
                                       state.temporaryName);
    if (created == 0) {
      state.removalHold =
          host::holdForRemoval(state.directoryDescriptor, state.temporaryName.c_str());
    } else {
      state.temporaryName.clear();  // nothing was created
    }
    return created;
  });
  if (hostError != 0) return failHost(hostError, kPathNotFound, kAccessDenied);
  // The replacement keeps the permissions of the file it replaces.
  if (state.keepsMode) {
    hostError = host::setMode(state.descriptor, state.mode);
    if (hostError != 0) return failHost(hostError, kFileNotFound, kAccessDenied);
  }
  return kOk;
}

// How many of the size bytes given continue the target from where the output agreed with it,
// read a block at a time; they are counted in agreed. A target that cannot be read disagrees.
std::size_t agreeingBytes(FileState& state, const char* bytes, std::size_t size) {
  if (state.oldBlock == nullptr) state.oldBlock.reset(new char[kBufferSize]);
  std::size_t agreeing = 0;
  while (agreeing < size) {
    std::size_t inBlock = static_cast<std::size_t>(state.agreed - state.oldBlockStart);
    if (inBlock == state.oldBlockEnd) {
      if (state.oldEndSeen) break;
      state.oldBlockStart = state.agreed;
      state.oldBlockEnd = 0;
      state.oldEndSeen = true;  // unless the block comes back whole
      if (host::readAt(state.oldDescriptor, state.oldBlockStart, state.oldBlock.get(), kBufferSize,
                       state.oldBlockEnd) != 0) {
        state.oldBlockEnd = 0;
        break;
      }
      state.oldEndSeen = state.oldBlockEnd < kBufferSize;
      continue;
    }
    const char* old = state.oldBlock.get() + inBlock;
    std::size_t piece = std::min(size - agreeing, state.oldBlockEnd - inBlock);
    std::size_t same = 0;
    if (std::memcmp(old, bytes + agreeing, piece) == 0) {
      same = piece;
    } else {
      while (old[same] == bytes[agreeing + same]) ++same;
    }
    agreeing += same;
    state.agreed += static_cast<int64_t>(same);
    if (same < piece) break;
  }
  return agreeing;
}

// Whether the target ends where the output agreed with it.
bool targetEndsThere(FileState& state) {
  if (static_cast<std::size_t>(state.agreed - state.oldBlockStart) < state.oldBlockEnd) {
    return false;
  }
  if (state.oldEndSeen) return true;
  char byte = 0;
  std::size_t got = 0;
  return host::readAt(state.oldDescriptor, state.agreed, &byte, 1, got) == 0 && got == 0;
}

// The output departs from the target: the temporary is created and given the bytes that agreed,
// copied from the target, and the target is compared no further.
int departFromTarget(FileState& state) {
  int error = createTemporary(state);
  if (error != kOk) return recordFailure(state, error);
  for (int64_t copied = 0; copied < state.agreed;) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<int64_t>(kBufferSize, state.agreed - copied));
    std::size_t got = 0;
    int hostError = host::readAt(state.oldDescriptor, copied, state.oldBlock.get(), wanted, got);
    if (hostError != 0) return recordFailure(state, failHost(hostError, kReadFault, kReadFault));
    if (got == 0) {
      return recordFailure(state, fail(kReadFault, "The file was cut short while it was replaced"));
    }
    hostError = host::writeAll(state.descriptor, state.oldBlock.get(), got);
    if (hostError != 0) return recordWriteFailure(state, hostError);
    copied += static_cast<int64_t>(got);
  }
  host::closeFile(state.oldDescriptor);
  state.oldDescriptor = -1;
  return kOk;
}

// Compares text, as writeText writes it, with the target from where the two agreed, in place;
// at the first difference the output departs from the target, and the rest of text waits in the
// buffer to be written.
int compareWithTarget(FileState& state, const char* text) {
  static constexpr char kLineEnd[] = "\r\n";
  for (;;) {
    const char* feed = std::strchr(text, '\n');
    const std::size_t stretch =
        feed == nullptr ? std::strlen(text) : static_cast<std::size_t>(feed - text);
    std::size_t same = agreeingBytes(state, text, stretch);
    if (same < stretch) {
      appendTextBytes(state.buffer, text + same);
      return departFromTarget(state);
    }
    if (feed == nullptr) return kOk;
    same = agreeingBytes(state, kLineEnd, 2);
    if (same < 2) {
      state.buffer.append(kLineEnd + same);
      appendTextBytes(state.buffer, feed + 1);
      return departFromTarget(state);
    }
    text = feed + 1;
  }
}

int flush(FileState& state) {
  if (state.error != kOk) return fail(state.error, state.errorText.c_str());
  int hostError = host::writeAll(state.descriptor, state.buffer.data(), state.buffer.size());
  state.buffer.clear();
  return hostError == 0 ? kOk : recordWriteFailure(state, hostError);
}

// Whether host path lies in directory or below it (both absolute, without symbolic links).
bool liesWithin(const std::string& path, const std::string& directory) {
  if (directory == "/") return true;
  return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
         path[directory.size()] == '/';
}

// The host directory of the current drive's current directory, without symbolic links.
int currentHostDirectory(std::string& resolved) {
  const DriveTable& table = driveTable();
  std::string hostDirectory;
  int error =
      hostDirectoryOf(DosPath{table.current, table.drives[table.current].directory}, hostDirectory);
  if (error != kOk) return error;
  int hostError = host::realPath(hostDirectory, resolved);
  return hostError == 0 ? kOk : failHost(hostError, kPathNotFound, kAccessDenied);
}

// A symbolic link is written through only to a file within the current directory: a link
// planted beside the build files must not make a save replace a file elsewhere.
int checkLinkTarget(const std::string& target) {
  std::string within;
  int error = currentHostDirectory(within);
  if (error != kOk) return error;
  if (liesWithin(target, within)) return kOk;
  std::string reason = "A symbolic link to " + target + ", outside the current directory";
  return fail(kAccessDenied, reason.c_str());
}

const char* entryTypeText(host::EntryType type) {
  switch (type) {
    case host::EntryType::kFifo:
      return "a FIFO";
    case host::EntryType::kSocket:
      return "a socket";
    case host::EntryType::kDevice:
      return "a device";
    default:
      return "no regular file";
  }
}

// The host entry that a new file of this name would replace, though DOS does not see it: a
// FIFO, a device, a link that leads nowhere or to such an entry. It is refused, named, rather
// than replaced by a regular file.
int refuseUnseenEntry(const std::string& hostPath) {
  host::EntryType type;
  int hostError = host::entryType(hostPath, type);
  if (hostError != 0) return failHost(hostError, kPathNotFound, kAccessDenied);
  if (type == host::EntryType::kMissing) return kOk;
  std::string reason;
  if (type == host::EntryType::kLink) {
    std::string resolved;
    host::EntryType leadsTo = host::EntryType::kMissing;
    if (host::realPath(hostPath, resolved) == 0 && host::entryType(resolved, leadsTo) == 0 &&
        leadsTo != host::EntryType::kMissing) {
      reason = "A symbolic link to " + resolved + ", " + entryTypeText(leadsTo);
    } else {
      host::linkText(hostPath, resolved);
      reason = "A symbolic link to " + resolved + ", which does not exist";
    }
  } else {
    reason = std::string("It is ") + entryTypeText(type) + ", not a regular file";
  }
  return fail(kAccessDenied, reason.c_str());
}

// The normalised path of a file: a path that ends in a directory ("C:\", "SUB\..") names none.
int filePathOf(const char* text, DosPath& path) {
  int error = normalisePath(text, driveTable(), path);
  if (error != kOk) return fail(error);
  if (path.names.empty() || !isDosName(lastNameAsGiven(text))) {
    return fail(kAccessDenied, "Is a directory");
  }
  return kOk;
}

int filePathOf(const char* text, PathText& path) {
  int error = normaliseText(text, driveTable(), path);
  if (error != kOk) return fail(error);
  return path.endsInName ? kOk : fail(kAccessDenied, "Is a directory");
}

// Where a file of the DOS path is to be written: the host file DOS sees under that name
// (through a symbolic link, the file it leads to, which must lie within the current directory),
// else a new file named as given, where no entry DOS does not see would be replaced. An existing
// file is described for the effective user, which user then holds.
int targetOf(const char* path, std::string& target, host::FileInfo& existing, uint32_t& user) {
  DosPath dosPath;
  int error = filePathOf(path, dosPath);
  if (error != kOk) return error;
  HostEntry entry;
  std::string hostDirectory;
  error = hostEntryOf(dosPath, entry, hostDirectory);
  if (error == kFileNotFound) {
    target = host::pathIn(hostDirectory, std::string(lastNameAsGiven(path)));
    existing = host::FileInfo();
    return refuseUnseenEntry(target);
  }
  if (error != kOk) return error;
  // Described afresh: a kept description may be older than a change of the file's permissions.
  user = host::effectiveUser();
  int hostError = host::fileInfoIn(-1, entry.hostPath, user, entry.info);
  if (hostError != 0) return failHost(hostError, kFileNotFound, kAccessDenied);
  if (entry.info.type == host::FileType::kDirectory) return fail(kAccessDenied, "Is a directory");
  if (entry.info.type != host::FileType::kRegular) return refuseUnseenEntry(entry.hostPath);
  if (!entry.info.writable) return fail(kAccessDenied, "The file is read-only");
  hostError = host::realPath(entry.hostPath, target);
  if (hostError != 0) return failHost(hostError, kFileNotFound, kAccessDenied);
  host::EntryType type;
  hostError = host::entryType(entry.hostPath, type);
  if (hostError != 0) return failHost(hostError, kFileNotFound, kAccessDenied);
  if (type == host::EntryType::kLink) {
    error = checkLinkTarget(target);
    if (error != kOk) return error;
  }
  existing = entry.info;
  return kOk;
}

}  // namespace

FileState::~FileState() {
  if (descriptor >= 0) host::closeFile(descriptor);
  if (oldDescriptor >= 0) host::closeFile(oldDescriptor);
  discardOutput(*this);
}

int checkTextTarget(const char* path) {
  std::string target;
  host::FileInfo existing;
  uint32_t user = 0;
  return targetOf(path, target, existing, user);
}

int createText(const char* path, File& file) {
  file.state.reset();
  std::string target;
  host::FileInfo existing;
  uint32_t user = 0;
  int error = targetOf(path, target, existing, user);
  if (error != kOk) return error;

  auto state = std::make_shared<FileState>();
  state->writing = true;
  host::PathParts parts = host::splitPath(target);
  state->hostDirectory = parts.directory;
  state->targetName = parts.name;
  state->keepsMode = existing.type == host::FileType::kRegular;
  state->mode = existing.mode;
  int hostError = host::openDirectory(state->hostDirectory, state->directoryDescriptor);
  if (hostError != 0) return failHost(hostError, kPathNotFound, kAccessDenied);
  // A regular file there is compared with; one that cannot be read is written whole.
  if (existing.type == host::FileType::kRegular) {
    host::FileInfo opened;
    if (host::openForReadingIn(state->directoryDescriptor, state->targetName, user,
                               state->oldDescriptor, opened) == 0) {
      file.state = std::move(state);
      return kOk;
    }
  }
  error = createTemporary(*state);
  if (error != kOk) return error;  // letting the state go removes what was created
  file.state = std::move(state);
  return kOk;
}

int writeText(File& file, const char* text) {
  if (!isOpenFor(file, true)) return fail(kInvalidHandle);
  FileState& state = *file.state;
  if (state.error != kOk) return fail(state.error, state.errorText.c_str());
  if (state.oldDescriptor >= 0) {
    int error = compareWithTarget(state, text);
    if (error != kOk) return error;
  } else {
    appendTextBytes(state.buffer, text);
  }
  return state.buffer.size() >= kBufferSize ? flush(state) : kOk;
}

int readUpTo(int descriptor, int64_t position, char* buffer, std::size_t wanted,
             int64_t sizeWhenOpened, std::size_t& count) {
  count = 0;
  while (count < wanted) {
    std::size_t got = 0;
    int hostError = host::readAt(descriptor, position, buffer + count, wanted - count, got);
    if (hostError != 0) return hostError;
    count += got;
    position += static_cast<int64_t>(got);
    if (got == 0 || (count < wanted && position >= sizeWhenOpened)) break;
  }
  return 0;
}

namespace {

int openReadClaiming(const char* path, File& file, ReadAheadClaim* claim) {
  file.state.reset();
  PathText dosPath;
  int error = filePathOf(path, dosPath);
  if (error != kOk) return error;
  int descriptor = -1;
  int64_t size = 0;
  error = openEntryForReading(dosPath, descriptor, size, claim);
  if (error != kOk || (claim != nullptr && claim->taken)) return error;
  file.state = std::make_shared<FileState>();
  file.state->descriptor = descriptor;
  file.state->sizeWhenOpened = size;
  return kOk;
}

}  // namespace

int openRead(const char* path, File& file) { return openReadClaiming(path, file, nullptr); }

int openReadAhead(const char* path, ReadAhead& ahead, int32_t number, File& file, bool& taken) {
  ReadAheadClaim claim{&ahead, number};
  int error = openReadClaiming(path, file, &claim);
  taken = claim.taken;
  return error;
}

namespace {

// Reads the block that follows the one handed out; on a failure the block is empty, so that the
// next read tries again.
int readNextBlock(FileState& state) {
  if (state.input == nullptr) state.input.reset(new char[kBufferSize]);
  state.inputOffset += static_cast<int64_t>(state.inputEnd);
  state.inputEnd = 0;
  state.readPosition = 0;
  // A short block that reached the size the file had when opened ended it: asking again would
  // only hear so once more.
  if (state.shortRead && state.inputOffset >= state.sizeWhenOpened) return kOk;
  int hostError = host::readAt(state.descriptor, state.inputOffset, state.input.get(), kBufferSize,
                               state.inputEnd);
  if (hostError != 0) return failHost(hostError, kReadFault, kReadFault);
  state.shortRead = state.inputEnd < kBufferSize;
  return kOk;
}

}  // namespace

namespace {

// The next byte of input, without taking it: -1 at the end of the file or on a read error (the
// next read meets the error again).
int peekByte(FileState& state) {
  if (state.readPosition == state.inputEnd && readNextBlock(state) != kOk) return -1;
  if (state.readPosition == state.inputEnd) return -1;
  return static_cast<unsigned char>(state.input[state.readPosition]);
}

}  // namespace

int readWholeLine(File& file, TextSpan line) {
  line.clear();
  if (!isOpenFor(file, false)) {
    fail(kInvalidHandle);
    return -1;
  }
  FileState& state = *file.state;
  std::size_t stored = 0;
  std::size_t taken = 0;
  char* out = line.data();
  for (;;) {
    if (state.readPosition == state.inputEnd) {
      if (readNextBlock(state) != kOk) {
        if (taken == 0) return -1;
        break;  // hand out what was read; the next read meets the fault again
      }
      if (state.inputEnd == 0) break;
    }
    const char* start = state.input.get() + state.readPosition;
    const std::size_t available = state.inputEnd - state.readPosition;
    std::size_t piece = 0;
    while (piece < available && start[piece] != '\r' && start[piece] != '\n') ++piece;
    // What does not fit is passed over: it is the same line, not the next one.
    std::size_t kept = std::min(piece, line.capacity() - stored);
    std::memcpy(out + stored, start, kept);
    stored += kept;
    taken += piece;
    state.readPosition += piece;
    if (piece == available) continue;
    const char end = start[piece];
    ++state.readPosition;
    ++taken;
    if (end == '\r' && peekByte(state) == '\n') {
      ++state.readPosition;
      ++taken;
    }
    break;
  }
  out[stored] = '\0';
  return taken > INT_MAX ? INT_MAX : static_cast<int>(taken);
}

int skipByteOrderMark(File& file) {
  if (!isOpenFor(file, false)) return fail(kInvalidHandle);
  FileState& state = *file.state;
  if (state.inputOffset != 0 || state.readPosition != 0) return kOk;
  if (state.inputEnd == 0 && readNextBlock(state) != kOk) return kReadFault;
  if (state.inputEnd >= 3 && std::memcmp(state.input.get(), "\xEF\xBB\xBF", 3) == 0) {
    state.readPosition = 3;
  }
  return kOk;
}

int32_t readBytes(File& file, char* buffer, int32_t size) {
  if (!isOpenFor(file, false) || size < 0) {
    fail(kInvalidHandle);
    return -1;
  }
  FileState& state = *file.state;
  std::size_t wanted = static_cast<std::size_t>(size);
  // What the last block holds first, then straight from the file into the caller's buffer.
  std::size_t count = std::min(wanted, state.inputEnd - state.readPosition);
  if (count > 0) std::memcpy(buffer, state.input.get() + state.readPosition, count);
  state.readPosition += count;
  int64_t position = state.inputOffset + static_cast<int64_t>(state.readPosition);
  if (count < wanted) {
    std::size_t got = 0;
    int hostError = readUpTo(state.descriptor, position, buffer + count, wanted - count,
                             state.sizeWhenOpened, got);
    if (hostError != 0) {
      failHost(hostError, kReadFault, kReadFault);
      return -1;
    }
    count += got;
    position += static_cast<int64_t>(got);
  }
  if (state.readPosition == state.inputEnd) {
    // The block is used up: the next read of either kind starts where this one ended.
    state.inputOffset = position;
    state.inputEnd = 0;
    state.readPosition = 0;
    state.shortRead = false;
  }
  return static_cast<int32_t>(count);
}

int seek(File& file, int64_t offset) {
  if (!isOpenFor(file, false)) return fail(kInvalidHandle);
  if (offset < 0) return fail(kSeekError);
  FileState& state = *file.state;
  int64_t inBlock = offset - state.inputOffset;
  if (inBlock >= 0 && inBlock <= static_cast<int64_t>(state.inputEnd)) {
    state.readPosition = static_cast<std::size_t>(inBlock);
    return kOk;
  }
  state.inputOffset = offset;
  state.inputEnd = 0;
  state.readPosition = 0;
  state.shortRead = false;
  return kOk;
}

int finishText(File& file) {
  if (!isOpenFor(file, true)) return fail(kInvalidHandle);
  FileState& state = *file.state;
  if (state.error == kOk && state.oldDescriptor >= 0) {
    if (targetEndsThere(state)) {
      // Byte for byte the target: it stays as it is, its bytes already on the disk.
      host::closeFile(state.oldDescriptor);
      state.oldDescriptor = -1;
      state.finished = true;
      state.unchanged = true;
      return kOk;
    }
    departFromTarget(state);  // a failure is kept for the flush to report
  }
  int error = flush(state);
  int hostError = error == kOk ? host::syncFile(state.descriptor) : 0;
  if (hostError != 0) error = recordWriteFailure(state, hostError);
  int closeError = state.descriptor >= 0 ? host::closeFile(state.descriptor) : 0;
  state.descriptor = -1;
  if (error == kOk && closeError != 0) error = recordWriteFailure(state, closeError);
  if (error != kOk) {
    file.state.reset();  // removes the temporary
    return error;
  }
  state.finished = true;
  return kOk;
}

namespace {

// The file that a file of a set replaces, kept under a second, hidden name until the whole set
// is in place, so that a failure later in the set can give it back.
struct OldFile {
  bool existed = true;
  bool kept = false;
  std::string name;
  int hold = -1;
};

void keepOldFile(FileState& state, OldFile& old) {
  old.name = state.temporaryName + kOldSuffix;
  host::SignalsDeferred deferred;
  int hostError = changeOwnEntry(state.hostDirectory, "", [&] {
    return host::linkIn(state.directoryDescriptor, state.targetName, old.name);
  });
  // Without hard links (a FAT file system) the old file cannot be kept: it is replaced all the
  // same, as a single file would be.
  old.existed = host::errorKind(hostError) != host::ErrorKind::kNotFound;
  old.kept = hostError == 0;
  if (old.kept) old.hold = host::holdForRemoval(state.directoryDescriptor, old.name.c_str());
}

void dropOldFile(FileState& state, OldFile& old) {
  if (!old.kept) return;
  changeOwnEntry(state.hostDirectory, "",
                 [&] { return host::removeIn(state.directoryDescriptor, old.name); });
  host::releaseRemoval(old.hold);
  old.kept = false;
}

// Undoes the replacing of a placed file: the old file back, or no file where there was none.
void giveOldFileBack(FileState& state, OldFile& old) {
  if (old.kept) {
    changeOwnEntry(state.hostDirectory, state.targetName, [&] {
      return host::renameIn(state.directoryDescriptor, old.name, state.targetName);
    });
    host::releaseRemoval(old.hold);
    old.kept = false;
  } else if (!old.existed) {
    changeOwnEntry(state.hostDirectory, state.targetName,
                   [&] { return host::removeIn(state.directoryDescriptor, state.targetName); });
  }
}

}  // namespace

// Syncs the directory of each file of the set, so that what its names now say reaches the disk:
// a set reported in place is in place after a power cut too. A directory that holds several
// files of the set is synced once.
int syncDirectories(const std::vector<std::shared_ptr<FileState>>& states) {
  for (std::size_t i = 0; i < states.size(); ++i) {
    int directory = states[i]->directoryDescriptor;
    bool synced = false;
    for (std::size_t j = 0; j < i && !synced; ++j) {
      synced = host::sameFile(states[j]->directoryDescriptor, directory);
    }
    if (synced) continue;
    int hostError = host::syncFile(directory);
    if (hostError != 0) return failHost(hostError, kWriteFault, kWriteFault);
  }
  return kOk;
}

int replaceTogether(File* const* files, int count, int& failed) {
  failed = -1;
  // Only the files whose bytes change are put in place; each keeps its position in files.
  std::vector<std::shared_ptr<FileState>> states;
  std::vector<int> positions;
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<FileState> state = std::move(files[i]->state);
    if (state == nullptr || !state->finished) {
      failed = i;
    } else if (!state->unchanged) {
      states.push_back(std::move(state));
      positions.push_back(i);
    }
  }
  if (failed >= 0) return fail(kInvalidHandle);  // letting the states go removes every temporary
  // Every file already as it is to be: its directory is not touched, nor synced.
  if (states.empty()) return kOk;
  const int changing = static_cast<int>(states.size());
  // A signal that ends the program waits until the whole new set is in place, or the whole old
  // set is back: its handler removes the kept old files, after which nothing could be undone.
  host::SignalsDeferred deferred;
  std::vector<OldFile> olds(static_cast<std::size_t>(changing));
  int error = kOk;
  std::string reason;  // kept across the undoing, which may meet failures of its own
  for (int i = 0; i < changing && error == kOk; ++i) {
    FileState& state = *states[static_cast<std::size_t>(i)];
    if (changing > 1) keepOldFile(state, olds[static_cast<std::size_t>(i)]);
    int hostError = changeOwnEntry(state.hostDirectory, state.targetName, [&] {
      return host::renameIn(state.directoryDescriptor, state.temporaryName, state.targetName);
    });
    if (hostError == 0) {
      state.placed = true;
      state.finished = false;  // a copy of the handle has nothing more to put in place
    } else {
      error = failHost(hostError, kPathNotFound, kAccessDenied);
      reason = lastErrorText();
      failed = positions[static_cast<std::size_t>(i)];
    }
  }
  // The new names reach the disk before the old files' second names go, which could otherwise
  // bring neither set back.
  if (error == kOk && syncDirectories(states) != kOk) {
    error = kWriteFault;
    reason = lastErrorText();
    failed = positions.back();
  }
  bool namesChanged = false;  // since the sync: a file given back, an old file's name gone
  for (int i = changing - 1; i >= 0; --i) {
    FileState& state = *states[static_cast<std::size_t>(i)];
    OldFile& old = olds[static_cast<std::size_t>(i)];
    namesChanged = namesChanged || old.kept || (error != kOk && state.placed && !old.existed);
    if (error != kOk && state.placed) giveOldFileBack(state, old);
    dropOldFile(state, old);
  }
  // The old files' second names gone; the set is as it was on failure. A single file keeps no
  // second name, and its directory was synced once it was in place.
  if (namesChanged) syncDirectories(states);
  // Letting the states go removes the temporaries that were not placed.
  return error == kOk ? kOk : fail(error, reason.c_str());
}

namespace {

LeftoverSweeps sweeps;

// A directory as the sweeps of one save find it: its stamp and whether it had settled, taken
// before it is read, and its names once read, so that it is read at most once.
struct SweptDirectory {
  bool stamped = false;
  host::DirectoryStamp stamp;
  bool settled = false;
  bool read = false;
  std::vector<host::ListedName> names;
};

using SweptDirectories = std::map<std::string, SweptDirectory>;

SweptDirectory& sweptDirectory(const std::string& hostDirectory, SweptDirectories& swept) {
  auto [place, added] = swept.try_emplace(hostDirectory);
  SweptDirectory& directory = place->second;
  if (added) {
    const ListingCache& cache = listingCache();
    const int64_t wallNow = cache.clock.wall();
    directory.stamped = host::directoryStamp(hostDirectory, directory.stamp) == 0;
    directory.settled = directory.stamped && listingSettled(directory.stamp, wallNow,
                                                            settleTimeOf(directory.stamp, cache));
  }
  return directory;
}

// Keeps target as swept clean with the stamp of its directory, or forgets it.
void keepClean(const std::string& target, const SweptDirectory& directory, bool clean) {
  if (!clean || !directory.settled) {
    sweeps.cleanTargets.erase(target);
    return;
  }
  if (sweeps.cleanTargets.size() >= kMostCleanTargets && sweeps.cleanTargets.count(target) == 0) {
    sweeps.cleanTargets.clear();
  }
  sweeps.cleanTargets[target] = directory.stamp;
}

// The temporaries and kept old files beside the target of path that a process no longer
// running left behind, by their host names; with remove, they are removed.
int sweepLeftovers(const char* path, bool remove, std::vector<std::string>& names,
                   SweptDirectories& swept) {
  names.clear();
  std::string target;
  host::FileInfo existing;
  uint32_t user = 0;
  int error = targetOf(path, target, existing, user);
  if (error != kOk) return error;
  host::PathParts parts = host::splitPath(target);
  SweptDirectory& directory = sweptDirectory(parts.directory, swept);
  auto clean = sweeps.cleanTargets.find(target);
  if (clean != sweeps.cleanTargets.end() && directory.stamped && clean->second == directory.stamp) {
    return kOk;  // nothing added beside it since a sweep found nothing there
  }
  if (!directory.read) {
    int hostError = sweeps.listNames(parts.directory, directory.names);
    if (hostError != 0) return failHost(hostError, kPathNotFound, kAccessDenied);
    directory.read = true;
  }
  std::vector<host::ListedName>& all = directory.names;
  const int self = host::processId();
  const std::string prefix = temporaryPrefix(parts.name);
  bool found = false;  // a leftover of any writer, running or not
  for (auto listedName = all.begin(); listedName != all.end();) {
    int writer = writerOf(listedName->name, prefix);
    if (writer == 0) {
      ++listedName;
      continue;
    }
    found = true;
    if (writer == self || host::processRuns(writer)) {
      ++listedName;
      continue;
    }
    const std::string name = listedName->name;
    if (remove) {
      int hostError = changeOwnEntry(parts.directory, "", [&] {
        int descriptor = -1;
        int opened = host::openDirectory(parts.directory, descriptor);
        if (opened != 0) return opened;
        int removed = host::removeIn(descriptor, name);
        host::closeFile(descriptor);
        return removed;
      });
      if (hostError != 0) return failHost(hostError, kFileNotFound, kAccessDenied);
      listedName = all.erase(listedName);  // gone for a later target of the same name too
    } else {
      ++listedName;
    }
    names.push_back(name);
  }
  keepClean(target, directory, !found);
  return kOk;
}

}  // namespace

LeftoverSweeps& leftoverSweeps() { return sweeps; }

void resetLeftoverSweeps() { sweeps = LeftoverSweeps{}; }

int findLeftovers(const char* path, std::vector<std::string>& names) {
  SweptDirectories swept;
  return sweepLeftovers(path, false, names, swept);
}

int removeLeftovers(const char* const* paths, int count, int& failed) {
  failed = -1;
  SweptDirectories swept;
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    int error = sweepLeftovers(paths[i], true, names, swept);
    if (error == kOk) continue;
    failed = i;
    return error;
  }
  return kOk;
}

int replaceText(File& file) {
  File* one[] = {&file};
  int failed = 0;
  return replaceTogether(one, 1, failed);
}

int close(File& file) {
  if (file.state == nullptr || (!isOpenFor(file, file.state->writing) && !file.state->finished)) {
    file.state.reset();
    return fail(kInvalidHandle);
  }
  if (file.state->writing) {
    if (!file.state->finished) {
      int error = finishText(file);
      if (error != kOk) return error;
    }
    return replaceText(file);
  }
  std::shared_ptr<FileState> state = std::move(file.state);
  int closeError = host::closeFile(state->descriptor);
  state->descriptor = -1;
  return closeError == 0 ? kOk : failHost(closeError, kReadFault, kReadFault);
}

void appendTextBytes(std::string& bytes, const char* text) {
  // The stretches between line feeds go on whole.
  for (;;) {
    const char* feed = std::strchr(text, '\n');
    if (feed == nullptr) {
      bytes += text;
      return;
    }
    bytes.append(text, static_cast<std::size_t>(feed - text));
    bytes += "\r\n";
    text = feed + 1;
  }
}

bool fileExists(const char* path) {
  PathText dosPath;
  if (normaliseText(path, driveTable(), dosPath) != kOk || dosPath.isRoot()) return false;
  host::FileType type = host::FileType::kOther;
  return entryTypeOf(dosPath, type) == kOk && type == host::FileType::kRegular;
}

}  // namespace dos
