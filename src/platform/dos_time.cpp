/*
 * Packs a local time into DOS date and time words; years outside 1980 to 2107 become the nearest
 * end of that range.
 */
#include "dos_time.h"

namespace dos {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;

// Seconds are stored halved, so odd ones round down: 13:45:31 gives 0x6DAF, which reads back as
// 13:45:30.
uint16_t packTime(int hour, int minute, int second) {
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

// The caller keeps year in range: an offset of 128 would be shifted out of the 16 bits.
uint16_t packDate(int year, int month, int day) {
  return static_cast<uint16_t>((year - kFirstYear) << 9 | month << 5 | day);
}

}  // namespace

DosStamp packDosStamp(const host::LocalTime& local) {
  DosStamp stamp;
  if (local.year < kFirstYear) {
    stamp.date = packDate(kFirstYear, 1, 1);
    stamp.time = packTime(0, 0, 0);
  } else if (local.year > kLastYear) {
    stamp.date = packDate(kLastYear, 12, 31);
    stamp.time = packTime(23, 59, 58);
  } else {
    stamp.date = packDate(local.year, local.month, local.day);
    // A leap second (60) would carry into the minute field.
    stamp.time = packTime(local.hour, local.minute, local.second > 59 ? 59 : local.second);
  }
  return stamp;
}

}  // namespace dos
