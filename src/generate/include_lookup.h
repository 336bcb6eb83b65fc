#pragma once
// Where the include scan looks for the file that a quoted C or C++ include names, in the order
// the compiler reads it from: beside the file that holds the directive, in the start directory,
// then in each -I directory of the options. Also what makes two names one header.

#include <cstdint>

#include "platform/fixed_text.h"

// An -I directory of the options, as written: options fit a settings field, so there are few.
constexpr int16_t kMostIncludeDirectories = 64;
struct IncludeDirectories {
  FixedText<127> names[kMostIncludeDirectories];
  int16_t count = 0;
};

// The -I directories of an option text, in order: "-Idir" and "-I dir" alike, words split at
// blanks and tabs. A bare -I at the end names none; directories past the bound are dropped.
void readIncludeDirectories(const char* options, IncludeDirectories& directories);

using IncludePath = FixedText<256>;  // a directory prefix and an include name

// Whether a file is there, under the name given (relative names from the current directory,
// which is the start directory while the scan runs).
using FileProbe = bool (*)(const char* path);

struct IncludePlace {
  IncludePath path;    // found: as the rule lists it; otherwise: as the question names it
  bool found = false;  // a file is at path
};

// The place of a quoted include of name met in includingFile (named as the scan opens it).
// Looked for, the first that exists: for an includingFile with a directory part, its directory
// (everything up to its last '\' or '/', or its drive when it has nothing else) and the name;
// the name alone; each directory and the name. A name with a drive letter or that begins at a
// root is looked for only as it stands. When none exists, path is the one the question names:
// the name behind the directory of an includingFile with a drive letter, or the name alone.
// False when not even that fits a path.
bool findQuotedInclude(const char* name, const char* includingFile,
                       const IncludeDirectories& directories, FileProbe exists,
                       IncludePlace& place);

// What a path names, so that two spellings of one file are one header: its full DOS form
// ("C:\PROJ\INCLUDE\GAME.H"), or the path as it stands when it has none (no DOS name).
using HeaderIdentity = FixedText<260>;
void headerIdentity(const char* path, HeaderIdentity& identity);
