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
  if (dos::isFileName(name)) return nullptr;
  return "it holds a character DOS does not allow in a name";
}
