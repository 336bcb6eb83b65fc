#pragma once

#include <string>

namespace host {

// The value of an environment variable; empty when it is not set.
std::string environmentValue(const char* name);

}  // namespace host
