/*
 * Short names for signed and unsigned short and long integers.
 */
#ifndef TYPES_H
#define TYPES_H

#include <stddef.h>

typedef signed short int16;
typedef unsigned short uint16;
typedef signed long int32;
typedef unsigned long uint32;

#endif
