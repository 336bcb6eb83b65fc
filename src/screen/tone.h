#pragma once

#include <cstdint>

void tone(uint16_t frequency, uint32_t duration);  // hertz, microseconds
void biosWait(uint32_t duration);                  // microseconds
uint32_t clockTicks();                             // the BIOS clock's count, 18.2 a second
uint32_t millisecondsSince(uint32_t ticks);        // since clockTicks() gave ticks, over midnight
