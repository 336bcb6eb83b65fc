#pragma once

#include <string>

namespace host {

// Why the terminal of stdin and stdout cannot show a full screen (not a terminal, TERM unset,
// unknown or without cursor addressing), or the empty string when it can. Reads the terminal
// database only: nothing is written to the terminal and its modes are not touched.
std::string terminalProblem(const std::string& terminalType);

}  // namespace host
