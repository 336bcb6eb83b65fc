#pragma once
// Reading include directives out of source lines, and where their names are looked up.

#include "platform/fixed_text.h"

// The text after "#include" of a C or C++ line as written (blanks allowed around the '#'), or
// nullptr when the line holds no such directive.
const char* cIncludeText(const char* line);

// The text after "include" or "includelib" of an assembler line already in lower case, or
// nullptr when the line holds neither; library tells which of the two it was.
const char* asmIncludeText(const char* line, bool& library);

// The file name at the start of a directive's text: quoted up to the closing quote, otherwise up
// to a blank; a line end (carriage return or line feed) or the end of the text ends it too.
void extractIncludeName(const char* text, TextSpan name);

// The directory in which includes of the named file are looked up: for a name with a drive
// letter, everything up to its last backslash (or the drive and colon when there is none);
// otherwise nothing, so that they are taken from the current directory.
void directoryPrefix(const char* fileName, TextSpan prefix);
