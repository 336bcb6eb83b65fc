#pragma once
// What the layer's opens ask of a read-ahead (platform/read_ahead.h): a file planned there is
// taken in place of the open that would read it, when the read-ahead made that very open.

#include <cstdint>
#include <string>

#include "host/file_system.h"

namespace dos {

class ReadAhead;

// An open of the host: name in the directory open as directory (a path when it is negative),
// for the user given, as host::openForReadingIn makes it.
struct HostOpen {
  int directory = -1;
  std::string name;
  uint32_t user = 0;
};

// A planned file that an open of the layer may take.
struct ReadAheadClaim {
  ReadAhead* ahead = nullptr;
  int32_t number = -1;  // as planned
  bool taken = false;
};

// Whether the claim's file was read through this open (name in directory, for user): info then
// describes it as that open did, and the claim is taken. A file that no worker has begun is
// left to the caller, who opens it now; one being read is waited for. Each file is taken once.
bool takeReadAhead(ReadAheadClaim& claim, int directory, const std::string& name, uint32_t user,
                   host::FileInfo& info);

}  // namespace dos
