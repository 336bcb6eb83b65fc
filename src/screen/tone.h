#pragma once

#include <cstdint>

void tone(uint16_t frequency, uint32_t duration);  // hertz, microseconds
void biosWait(uint32_t duration);                  // microseconds
