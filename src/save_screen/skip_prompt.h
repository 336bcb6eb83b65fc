#pragma once
// The prompt about an include file that does not exist: "<NAME> is not found in" / "target
// directory." / "Are you skip this file ? (Y/N)" in a double frame, after two beeps; waits for
// Y or N. True to skip the file (Y), false to keep it (N). The screen is restored afterwards.

bool askSkipFile(const char* path);
