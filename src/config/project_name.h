#pragma once
// What a project name may be. The project's own files are named after it (NAME.lnk beside the
// makefile, NAME.cpe and NAME.exe in the build), so it is a DOS name without an extension: no
// drive, no directory, nothing that could put a file anywhere but the start directory; and
// none of the characters that the makefile or the batch file would read as their own marks.

// Nothing (nullptr) when name may name the project; otherwise why not ("it has a directory").
const char* projectNameFault(const char* name);
