#pragma once

#include "platform/dos.h"

void readMakefile(const char* name);
void parseMakefile(dos::File& file);
