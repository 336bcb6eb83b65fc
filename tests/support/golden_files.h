#pragma once
// The demo project's build files as the tool must write them, byte for byte
// (tests/generate/golden), and the trpsx.ini they were written with.

#include <string>

// The settings beside the program under which the demo project gives the golden files.
extern const char kDemoSettings[];

// The golden file of that name ("makefile", "demo.lnk", "demo.bat").
std::string goldenFile(const std::string& name);
