#pragma once

#include "platform/dos.h"

int writeLinkerFile(dos::File& output);
