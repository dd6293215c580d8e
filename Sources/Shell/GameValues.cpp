#include "Shell/GameValues.h"

uint32_t gGeneralFlags = 0;
