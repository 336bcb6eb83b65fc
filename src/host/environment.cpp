/*
 * Reads environment variables, giving unset and empty ones alike as an empty string.
 */
#include "host/environment.h"

#include <cstdlib>

namespace host {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace host
