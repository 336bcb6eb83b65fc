#include "dos_time.h"

#include <gtest/gtest.h>

namespace {

struct StampCase {
  host::LocalTime local;
  uint16_t time;
  uint16_t date;
};

TEST(DosTime, PacksTimeAndDateAsDosDoes) {
  const StampCase cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x0000, 0x0021},
      {{1998, 6, 15, 13, 45, 31}, 13 << 11 | 45 << 5 | 15, 18 << 9 | 6 << 5 | 15},
      {{2024, 12, 31, 23, 59, 59}, 23 << 11 | 59 << 5 | 29, 44 << 9 | 12 << 5 | 31},
      {{2107, 12, 31, 23, 59, 58}, 0xBF7D, 0xFF9F},
      // Out of the range DOS can hold: the nearest end of it.
      {{1970, 1, 1, 0, 0, 0}, 0x0000, 0x0021},
      {{1979, 12, 31, 23, 59, 59}, 0x0000, 0x0021},
      {{2108, 1, 1, 0, 0, 0}, 0xBF7D, 0xFF9F},
      // A leap second stays in its minute.
      {{2016, 12, 31, 23, 59, 60}, 23 << 11 | 59 << 5 | 29, 36 << 9 | 12 << 5 | 31},
  };
  for (const StampCase& c : cases) {
    dos::DosStamp stamp = dos::packDosStamp(c.local);
    EXPECT_EQ(stamp.time, c.time) << c.local.year << "-" << c.local.month << "-" << c.local.day;
    EXPECT_EQ(stamp.date, c.date) << c.local.year << "-" << c.local.month << "-" << c.local.day;
  }
}

}  // namespace
