#pragma once
// The include dependency scan that fills one dependency rule per source.

#include "platform/dos.h"
#include "project/program_list.h"

int writeDependencies(const char* objectName, const char* sourceName, FileKind kind,
                      dos::File& output);
