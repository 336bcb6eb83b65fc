#pragma once

// argument[0] is the program's own path, argument[1] (when count > 1) a makefile to read back.
void startup(int count, const char* const* argument);
void shutdown();
