/*
 * Gives the console width for handles 0 to 2, otherwise 0.
 */
#include "platform/dos_handles.h"

#include "host/standard_streams.h"

namespace dos {

int consoleColumns(int handle) {
  return handle >= 0 && handle <= 2 ? host::terminalColumns(handle) : 0;
}

}  // namespace dos
