#pragma once
// A save of the build files into the current drive and directory, as Alt+S saves into the start
// directory, where any makefile may be replaced.

#include "generate/save_build_files.h"

SaveResult saveHere();

// 0 when saveHere saved; otherwise 1, with the outcome and the reason in the test's log.
int saveHereStatus();
