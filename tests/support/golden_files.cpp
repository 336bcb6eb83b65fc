/*
 * Holds the demo project's settings text and finds its golden files from the path the compiler
 * recorded for this source file, so the source tree must still be there.
 */
#include "support/golden_files.h"

#include <filesystem>

#include "support/temp_dir.h"

const char kDemoSettings[] =
    "makefilename = makefile\r\nbatchfilename = demo.bat\r\nc_compiler = ccpsx\r\n"
    "cpp_compiler = ccpsx\r\nasm_compiler = aspsx\r\nresultviewer = q\r\nresultmake = yes\r\n"
    "banner = Makefile for demo\r\n";

std::string goldenFile(const std::string& name) {
  // This file is tests/support/golden_files.cpp.
  const std::filesystem::path tests = std::filesystem::path(__FILE__).parent_path().parent_path();
  return fileContent((tests / "generate" / "golden" / name).string());
}
