/*
 * Builds the makefile section by section in a TextOutput, and after it the linker command file.
 * processProgramList finds the entry kinds first, since the object and library lists, the rules
 * and the linker file all choose their entries by them. It then stages the two files, the second
 * only when the first succeeded. Option values and listed names have their dollars doubled on the
 * way, so that wmake does not read a macro in them.
 */
#include "generate/makefile_writer.h"

#include "config/makefile_format.h"
#include "config/makefile_reader.h"
#include "config/settings.h"
#include "generate/build_file.h"
#include "generate/derived_names.h"
#include "generate/entry_kinds.h"
#include "generate/include_index.h"
#include "generate/include_scanner.h"
#include "generate/linker_file.h"
#include "platform/letter_case.h"

void writeBanner(TextOutput& output) {
  for (int16_t i = 0; i < settingsState.banner.count; ++i)
    output.print("%c%s\n", kCommentMark, settingsState.banner.lines[i].c_str());
  output.text("\n");
}

// A variable's line: its head, then the value as it stands.
static void writeVariable(TextOutput& output, MakefileVariable variable, const char* value) {
  output.print("%s%s\n", variableHead(variable), value);
}

// An option's line: the value as the compiler is to get it, so each `$` doubled for wmake.
static void writeOption(TextOutput& output, MakefileVariable variable, const char* value) {
  MakefileValue written;
  doubleDollars(value, written);
  writeVariable(output, variable, written.c_str());
}

// Both sets of options are written whatever settings.debug says, because wmake chooses between
// them by DEBUG when it runs. The setting decides only the yes or no, so changing that one line of
// the makefile switches the build.
void writeHeader(TextOutput& output) {
  writeVariable(output, VarProj, settings.projectname.c_str());
  writeVariable(output, VarDebug, settings.debug ? "yes" : "no");
  output.text("\n");
  output.text(".ERASE\n\n");
  output.text("!ifeq DEBUG yes\n");
  writeOption(output, VarCOpt, settings.c_option_d.c_str());
  writeOption(output, VarCppOpt, settings.cpp_option_d.c_str());
  writeOption(output, VarAsmOpt, settings.asm_option_d.c_str());
  output.text("DEBUG_APPEND = @%append $(LNK) debug all\n");
  output.text("!else\n");
  writeOption(output, VarCOpt, settings.c_option_r.c_str());
  writeOption(output, VarCppOpt, settings.cpp_option_r.c_str());
  writeOption(output, VarAsmOpt, settings.asm_option_r.c_str());
  // A command that does nothing stands in for the append, so DEBUG_APPEND is defined in both
  // branches.
  output.text("DEBUG_APPEND = @rem\n");
  output.text("!endif\n\n");
  output.text("LNK_OPT = /c /m\n");
  output.text("LNK     = $(PROJ).lnk\n\n");
}

// A list of names after its head, each with its dollars doubled, wrapped before any name that
// would pass the wrap column.
static void writeWrappedList(TextOutput& output, const ListLayout& layout,
                             bool (*selected)(FileKind),
                             void (*derive)(DerivedName&, const char*)) {
  output.text(variableHead(layout.variable));
  int16_t width = layout.headWidth;
  for (int16_t i = 0; i < settings.programcount; ++i) {
    if (!selected(entryKinds[i])) continue;
    DerivedName name;
    derive(name, programList.entries[i].c_str());
    MakefileName written;
    doubleNameDollars(name.c_str(), written);
    // The width counted is that of the text written, not of the name: `a$b.obj` has 7 characters
    // but goes out as `a$$b.obj` and counts as 8.
    if (countName(width, written.length(), layout.continuationWidth)) {
      output.text(kListContinuation);
    }
    output.print("%s ", written.c_str());
  }
}

void writeObjectList(TextOutput& output) {
  writeWrappedList(output, kObjectList, isObjectKind, objectName);
  output.text("\n");
}

void writeLibraryList(TextOutput& output) {
  writeWrappedList(output, kLibraryList, isLibraryKind, libraryName);
  output.text("\n\n");
}

// The sources whose rules the makefile holds, named as the scan opens them: in capitals.
static std::vector<std::string> scannedSources() {
  std::vector<std::string> sources;
  for (int16_t i = 0; i < settings.programcount; ++i) {
    if (!isSourceKind(entryKinds[i])) continue;
    DerivedName source;
    lowerCaseName(source, programList.entries[i].c_str());
    upperCase(source);
    sources.emplace_back(source.c_str());
  }
  return sources;
}

void writeObjectRules(TextOutput& output, SaveStatus& status) {
  output.print("%s$(PROJ).cpe $(PROJ).exe\n\n", variableHead(VarAll));
  IncludeIndexScope scope;  // each file is read once for all the rules
  // The makefile on disk is still the one from before this save, as the new one is only staged
  // here, so its lists can serve to read files ahead.
  scope.index().readAhead(scannedSources(),
                          [] { return filesListedBy(settings.makefilename.c_str()); });
  // A failed output ends the loop, so no further source is scanned, and no question asked, for a
  // makefile that cannot be completed.
  for (int16_t i = 0; i < settings.programcount && output.error() == dos::kOk; ++i) {
    if (!isSourceKind(entryKinds[i])) continue;
    DerivedName object;
    DerivedName source;
    objectName(object, programList.entries[i].c_str());
    lowerCaseName(source, programList.entries[i].c_str());
    writeDependencies(object.c_str(), source.c_str(), entryKinds[i], output, status);
    output.text("\n\n");
  }
}

void writeToolRules(TextOutput& output) {
  output.text(".c.obj :\n");
  output.print("\t%s $(C_OPT) $[@\n\n", settings.c_compiler.c_str());
  output.text(".cpp.obj :\n");
  output.print("\t%s $(CPP_OPT) $[@\n\n", settings.cpp_compiler.c_str());
  output.text(".asm.obj :\n");
  output.print("\t%s $(ASM_OPT) $[@\n\n", settings.asm_compiler.c_str());
  output.text("$(PROJ).exe : $(PROJ).cpe\n");
  output.text("\tcpe2x $(PROJ).cpe\n\n");
  MakefileName makefile;  // a name like any other: wmake would read its `$` as a macro
  doubleNameDollars(settings.makefilename.c_str(), makefile);
  // The makefile is itself a dependency, so a save that changes it makes wmake link again.
  output.print("$(PROJ).cpe : $(OBJS) $(LNK) $(LIBS) %s\n", makefile.c_str());
  output.text("\t@echo \xDB\xDB Linking With Debug Option = $(DEBUG)\n");
  output.text("\t@echo ");
  output.repeat('\xDF', 35);
  output.text("\n");
  output.text("\tpsylink $(LNK_OPT) @$(LNK),$(PROJ).cpe,$(PROJ).sym,$(PROJ).map\n\n");
}

// Must agree with the LNK line of writeHeader, $(PROJ).lnk: psylink reads its command file under
// that name.
void linkerFileName(FixedText<131>& name) { name.format("%s.lnk", settings.projectname.c_str()); }

// The header and the lists have to precede the rules, because wmake expands the macros of a
// dependency line when it reads that line.
void fillMakefile(TextOutput& output, SaveStatus& status) {
  writeBanner(output);
  writeHeader(output);
  writeObjectList(output);
  writeLibraryList(output);
  writeObjectRules(output, status);
  writeToolRules(output);
  output.text("# End Of MakeFile..\n");
}

int processProgramList(StagedFiles& staged, SaveStatus& status) {
  status.stepStarted(WritingProgramList);
  determineEntryKinds();
  int error = stageBuildFile(staged, settings.makefilename.c_str(),
                             [&status](TextOutput& output) { fillMakefile(output, status); });
  if (error == dos::kOk) {
    FixedText<131> linkerFile;
    linkerFileName(linkerFile);
    error = stageBuildFile(staged, linkerFile.c_str(), writeLinkerFile);
  }
  // Reported after a failure too, so the step that was started is also finished.
  status.stepFinished(WritingProgramList);
  return error;
}
