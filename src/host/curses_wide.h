#pragma once
// ncurses with its wide-character interface (cchar_t, wget_wch), whatever the build defines.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
