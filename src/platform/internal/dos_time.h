#pragma once
// Last-write times as DOS packs them: the time as hour << 11 | minute << 5 | second / 2, the
// date as (year - 1980) << 9 | month << 5 | day.

#include <cstdint>

#include "host/file_system.h"

namespace dos {

struct DosStamp {
  uint16_t time = 0;
  uint16_t date = 0;
};

// Times before 1980 give the first moment DOS can hold, times after 2107 the last.
DosStamp packDosStamp(const host::LocalTime& local);

}  // namespace dos
