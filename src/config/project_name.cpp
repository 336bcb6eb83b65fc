#include "config/project_name.h"

#include <cstring>

#include "platform/dos.h"

const char* projectNameFault(const char* name) {
  if (*name == '\0') return "it is empty";
  if (std::strpbrk(name, "\\/") != nullptr) return "it has a directory";
  if (std::strchr(name, ':') != nullptr) return "it has a drive";
  if (std::strchr(name, '.') != nullptr) return "it has an extension (.lnk is added to it)";
  if (std::strpbrk(name, " \t") != nullptr) return "it holds a blank";
  if (std::strlen(name) > 8) return "it is longer than 8 characters";
  // DOS allows these in a name, but the build files would not hold it as written: wmake reads
  // $(PROJ).lnk through a $ as a macro ($(LNK) would even stand for itself), a # as a comment
  // and a & at a line's end as its continuation, and COMMAND.COM a % of the batch file as a
  // variable.
  if (std::strchr(name, '$') != nullptr) return "it holds a $, which wmake reads as a macro";
  if (std::strchr(name, '#') != nullptr) return "it holds a #, which wmake reads as a comment";
  if (std::strchr(name, '&') != nullptr) {
    return "it holds a &, which wmake reads as a line's continuation";
  }
  if (std::strchr(name, '%') != nullptr) {
    return "it holds a %, which the batch file reads as a variable";
  }
  if (dos::isFileName(name)) return nullptr;
  return "it holds a character DOS does not allow in a name";
}
