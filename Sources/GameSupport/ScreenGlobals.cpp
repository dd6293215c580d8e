#include "GameSupport/Screen.h"

SCREENOBJ* gScreen = nullptr;
IMAGE* gBackCanvas = nullptr;
IMAGE* gCanvas = nullptr;
