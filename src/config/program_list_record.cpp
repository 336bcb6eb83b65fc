/*
 * Defines the shared Program List; resetting it leaves settings.programcount as it was.
 */
#include "config/program_list_record.h"

ProgramList programList;

void resetProgramEntries() { programList = ProgramList{}; }
