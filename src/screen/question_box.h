#pragma once
// A yes-or-no question before work is lost, in the double-framed prompt of a missing include
// file: one or two lines of plain text, then Y or N.

// secondLine may be nullptr. Every key but Y and N (either case) is ignored; true for Y. The
// screen under the box is restored.
bool askYesOrNo(const char* firstLine, const char* secondLine);
