#include "Shell/DebugOverlay.h"

#include "GameSupport/Memory.h"

DEBUGOVERLAYOBJ* gDebugOverlay = nullptr;

DEBUGOVERLAYOBJ::DEBUGOVERLAYOBJ() : text_(static_cast<char*>(MemAlloc(kDebugTextBytes)))
{
    if (text_ != nullptr)
        text_[0] = 0;
}

DEBUGOVERLAYOBJ::~DEBUGOVERLAYOBJ()
{
    MemFree(text_);
}

int DEBUGOVERLAYOBJ::Draw(uint32_t)
{
    return 1;
}
