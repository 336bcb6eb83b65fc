/*
 * Puts a name in lower case and, for objects and libraries, then gives it the extension obj or
 * lib.
 */
#include "generate/derived_names.h"

#include "config/entry_names.h"
#include "platform/letter_case.h"

void lowerCaseName(DerivedName& destination, const char* name) {
  // Copied first, because lowerCase changes the text in place and name must stay as it is.
  destination.assign(name);
  lowerCase(destination);
}

static void lowerCaseWithExtension(DerivedName& destination, const char* name,
                                   const char* extension) {
  DerivedName lower;
  lowerCaseName(lower, name);
  replaceExtension(destination, lower.c_str(), extension);
}

void objectName(DerivedName& destination, const char* name) {
  lowerCaseWithExtension(destination, name, "obj");
}

void libraryName(DerivedName& destination, const char* name) {
  lowerCaseWithExtension(destination, name, "lib");
}
