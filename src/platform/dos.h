#pragma once
// The DOS services the application uses, with DOS semantics over the host file system: drive
// letters mapped onto host directories, a current directory per drive, 8.3 names matched
// without regard to case, CR LF text output. Results are DOS error codes (0 for success).
//
// One header for the whole service; its parts are implemented apart, each section below names
// its file. The pieces the service keeps for itself are in src/platform/internal: the drive
// table and name resolution (dos_drives), the kept listings (dos_listing_cache), the drive map
// (dos_drive_map), DOS names and patterns (dos_names), paths (dos_path), packed times
// (dos_time) and the last failure (dos_errors).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fixed_text.h"

namespace dos {

enum Error : int {
  kOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidDrive = 15,
  kNoMoreFiles = 18,
  kSeekError = 25,
  kWriteFault = 29,
  kReadFault = 30,
  kDiskFull = 39,
  kNameTooLong = 206,  // a name that does not fit its field or is not a DOS name
};

enum Attribute : uint8_t {
  kReadOnly = 0x01,
  kHidden = 0x02,
  kSystem = 0x04,
  kVolume = 0x08,
  kDirectory = 0x10,
  kArchive = 0x20,
  // This layer's own, for a search: directories only, and nothing else described on the way, so
  // that listing the sub-directories of a large directory does not look at every file in it.
  kDirectoriesOnly = 0x80,
};

struct FindSnapshot;  // what find first saw; find next walks it

struct FindData {
  FixedText<13> name;  // 8.3, upper case
  uint8_t attributes = 0;
  uint16_t time = 0;  // packed as DOS packs it, local time
  uint16_t date = 0;
  int32_t size = 0;
  std::shared_ptr<FindSnapshot> search;
};

// --- Find first and find next (dos_find.cpp) ---

// Normal files always match (but with kDirectoriesOnly); hidden, system and directory entries
// only when asked for.
int findFirst(const char* pattern, uint8_t attributes, FindData& found);
int findNext(FindData& found);
// How many entries of a directory ("" for the current one) DOS does not see because their host
// names are no DOS names ("collision.c", "read me.txt"); names that begin with '.', hidden on
// the host, are not counted.
int countNonDosNames(const char* directory, int32_t& count);

// --- Drives and current directories (dos_directories.cpp) ---

int16_t currentDrive();               // 1 = A
int16_t selectDrive(int16_t drive);   // returns the number of logical drives
int currentDirectory(TextSpan path);  // "C:\PROJ", "C:\" for a root
int changeDirectory(const char* path);
int makeAbsolute(const char* path, TextSpan absolute);

// --- Files (dos_files.cpp) ---

bool fileExists(const char* path);
// A DOS file name: one to eight of the characters DOS allows in names, optionally a '.' and one
// to three more.
bool isFileName(const char* name);

struct FileState;

struct File {
  std::shared_ptr<FileState> state;
  bool isOpen() const { return state != nullptr; }
};

// Text output replaces the file only when every write and the close have succeeded, and only
// when its bytes differ from the file's: output that comes out byte for byte as the regular file
// there leaves that file as it is (no temporary, no rename, its time kept). It is
// refused (kAccessDenied, the reason naming what is there) for a directory, a read-only file, an
// entry that is no regular file (a FIFO, a device, a symbolic link that leads nowhere), and a
// symbolic link to a file outside the current directory; a link to a file within it is written
// through.
int createText(const char* path, File& file);
// The checks of createText, and nothing created: 0, or the error and its reason.
int checkTextTarget(const char* path);
int writeText(File& file, const char* text);  // each "\n" written as CR LF
// The bytes writeText would write for text, appended: for a file built in memory.
void appendTextBytes(std::string& bytes, const char* text);
// Text output in two stages, for files that must change together: finishText completes the file
// (every write, the sync, the close) without replacing its target, replaceText then puts it in
// place. A file that fails either stage, or that is let go before it replaced its target, leaves
// no trace; close does both stages at once.
int finishText(File& file);
int replaceText(File& file);
// Puts finished files in place as one set, in the order given, passing over those that came out
// as their targets are (when none changed, nothing is done at all). When one of them cannot be put
// in place (failed tells which), the files before it give back what they replaced (on a file system
// with hard links), and no temporary is left. The directories are synced once the new names are
// there, and again once the old files' second names (kept when two or more change) are gone; a
// signal that ends the program meanwhile is taken only afterwards, with the whole new set in place
// or the old one back.
int replaceTogether(File* const* files, int count, int& failed);
// What a save whose process no longer runs (ended by kill -9) left beside the target of path:
// its temporaries and the old files it kept, by their host names (".makefile.4711.123456").
int findLeftovers(const char* path, std::vector<std::string>& names);
// Removes them beside each of the paths, each directory listed once, and none listed again
// whose stamp is as it was when a sweep found nothing beside the path: 0, or the error of the
// first that could not be removed, and which path that was (failed).
int removeLeftovers(const char* const* paths, int count, int& failed);
int openRead(const char* path, File& file);
// Reads one whole line, ended by a line feed, a carriage return and line feed, or a carriage
// return alone, and keeps its text without the end; what does not fit is passed over. Returns
// the bytes the line took (at least 1), 0 at the end, -1 on error.
int readWholeLine(File& file, TextSpan line);
// At the start of a file open for reading, passes over a UTF-8 byte order mark.
int skipByteOrderMark(File& file);
// Reads up to size bytes as they are, from where the last read ended; fewer only at the end of
// the file. Returns the count, -1 on error.
int32_t readBytes(File& file, char* buffer, int32_t size);
// For a file open for reading: a move to the byte that the next read starts at (one past the end
// is allowed: the next read finds the end). Positions are 64 bits: a source may pass 2 GiB.
int seek(File& file, int64_t offset);
int close(File& file);

// --- Directories held steady (dos_listing_cache.cpp) ---

// While one is alive, a directory once looked at is taken to change only through this program:
// its listing is checked against the directory the first time only, and files in it are opened
// through a descriptor of it held meanwhile. For one operation that reads many files in a row
// (the include scan of a save); another program's change in the meantime is seen by the next.
// One inside another adds nothing.
class SteadyDirectories {
 public:
  SteadyDirectories();
  ~SteadyDirectories();
  SteadyDirectories(const SteadyDirectories&) = delete;
  SteadyDirectories& operator=(const SteadyDirectories&) = delete;
};

// --- Failures (dos_errors.cpp) ---

// The host's description of the most recent failure ("Permission denied").
const char* lastErrorText();

// --- Start: the drives and the command line (dos_mount.cpp, dos_start.cpp) ---

// The environment variable that holds the drive map.
constexpr const char kDriveMapVariable[] = "TRELVAN_DRIVES";

// Mounts the drives. driveMap is "C=/host/dir;D=/other" (empty: C: is "/", and a current
// directory that C: cannot reach is mounted at the first free letter); the host's current
// directory becomes the current drive and directory; programPath names the running program.
bool mountDrives(const char* driveMap, const char* hostCurrentDirectory, const char* programPath,
                 std::string& error);

// A drive as mounted: its number (1 = A) and the host directory it stands for.
struct MountedDrive {
  int16_t drive = 0;
  std::string hostRoot;  // absolute, without symbolic links
};

// The drives mounted, in letter order: the map in effect, with the drives given automatically.
std::vector<MountedDrive> mountedDrives();

// The command line in DOS form: argument 0 is the program's own path.
struct CommandLine {
  int count = 0;
  FixedText<260> argument[2];
};

// Opens the standard handles that are closed (onto nothing), mounts the drives from
// TRELVAN_DRIVES and the host's state, and gives the program's path
// (programName as argv[0] has it) and the makefile (nullptr: none) in DOS form, a host path
// beginning with '/' through the drive map. On failure returns false with a message that names
// TRELVAN_DRIVES.
bool startDos(const char* programName, const char* makefile, CommandLine& commandLine,
              std::string& error);

// The host path of the program's configuration file fileName, the first found beside the program
// (programName as argv[0] has it), in the user's configuration directory for directoryName
// ($XDG_CONFIG_HOME/directoryName, default ~/.config/directoryName), in dataDirectory; "" when
// there is none. Needs no drives.
std::string findConfigFile(const char* programName, const char* dataDirectory,
                           const char* directoryName, const char* fileName);

// After startDos: the DOS path of a host file, its directory mounted on a free drive when no
// drive reaches it. False with a message when it cannot have one.
bool dosPathOfHostFile(const std::string& hostFile, FixedText<260>& dosPath, std::string& error);

// For a run without a terminal (whose display does this itself): from now on a signal that ends
// the program first removes the temporaries of a save in progress.
void removeTemporariesOnSignals();

}  // namespace dos
