#pragma once
// How the layer reads an open file, for every reader of it.

#include <cstddef>
#include <cstdint>

namespace dos {

// Reads up to wanted bytes from position on into buffer, going on after short reads; count is
// what was read. A short read that reaches the size the file had when opened ends it, as does
// a read of nothing: asking again would only hear so once more. The host's error, or 0.
int readUpTo(int descriptor, int64_t position, char* buffer, std::size_t wanted,
             int64_t sizeWhenOpened, std::size_t& count);

}  // namespace dos
