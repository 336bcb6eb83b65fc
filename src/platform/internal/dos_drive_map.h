#pragma once
// The drive map: which host directory each DOS drive letter stands for, written
// "C=/home/me/psx;D=/media/cd".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DriveMapping {
  int16_t drive = 0;  // 1 = A
  std::string hostRoot;
};

// Entries are separated by ';' (blanks around an entry and empty entries do not count); each is
// a letter, '=' and an absolute host path. An empty map names no drive: the caller's default then
// applies. On a fault returns false with a message saying which entry is wrong.
bool parseDriveMap(std::string_view text, std::vector<DriveMapping>& drives, std::string& error);

}  // namespace dos
