#pragma once
// The last failure of the DOS services, kept for lastErrorText.

namespace dos {

// Each records a failure and returns its DOS code, for `return fail(...)`.
int fail(int code);                    // with the code's own description
int fail(int code, const char* text);  // with a description of this failure
// A failure of the host: its text is the host's, its code the DOS code for its kind; a missing
// entry gives notFound and a failure of no DOS kind gives otherwise.
int failHost(int hostError, int notFound, int otherwise);
// No failure recorded.
void resetLastError();

}  // namespace dos
