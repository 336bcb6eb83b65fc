/*
 * Writes the command file that psylink is given: a fixed head of groups and sections, then the
 * objects and the libraries of the program list in list order, then the system libraries and the
 * entry point. Both loops pair entryKinds with programList by index, so the kinds must have been
 * determined for the current list beforehand.
 */
#include "generate/linker_file.h"

#include "config/settings.h"
#include "generate/derived_names.h"
#include "generate/entry_kinds.h"

static const char* const systemLibraries[] = {
    "LIBAPI.LIB",  "LIBC.LIB",    "LIBC2.LIB",    "LIBCARD.LIB", "LIBCD.LIB",  "LIBCOMB.LIB",
    "LIBDS.LIB",   "LIBETC.LIB",  "LIBGPU.LIB",   "LIBGS.LIB",   "LIBGTE.LIB", "LIBGUN.LIB",
    "LIBMATH.LIB", "LIBMCRD.LIB", "LIBPRESS.LIB", "LIBSIO.LIB",  "LIBSN.LIB",  "LIBSND.LIB",
    "LIBSPU.LIB",  "LIBTAP.LIB",  "LIBPAD.LIB",
};

void writeLinkerFile(TextOutput& output) {
  output.text("\torg $80010000\n\n");
  output.text("text group\n");
  output.text("bss  group bss\n\n");
  output.text("\tsection .rdata,text\n");
  output.text("\tsection .text,text\n");
  output.text("\tsection .data,text\n");
  output.text("\tsection .sdata,text\n");
  output.text("\tsection .sbss,bss\n");
  output.text("\tsection .bss,bss\n\n");
  DerivedName name;
  for (int16_t i = 0; i < settings.programcount; ++i) {
    if (!isObjectKind(entryKinds[i])) continue;
    objectName(name, programList.entries[i].c_str());
    output.print("\tinclude %s\n", name.c_str());
  }
  output.text("\n");
  for (int16_t i = 0; i < settings.programcount; ++i) {
    if (!isLibraryKind(entryKinds[i])) continue;
    libraryName(name, programList.entries[i].c_str());
    output.print("\tinclib %s\n", name.c_str());
  }
  // The project's own libraries stand above these, so the command file names them first.
  for (const char* library : systemLibraries) output.print("\tinclib  c:\\psx\\lib\\%s\n", library);
  output.text("\n\tregs    pc=__SN_ENTRY_POINT\n");
}
