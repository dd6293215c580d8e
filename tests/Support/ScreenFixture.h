// A screen object on the headless back end for tests that present frames:
// made when the test's platform object is in gPlatform, gone with it.
#pragma once

#include <gtest/gtest.h>

#include "GameSupport/Screen.h"

namespace TestSupport {

class TestScreen {
public:
    explicit TestScreen(int32_t slots = 100)
    {
        gScreen = new SCREENOBJ;
        EXPECT_EQ(gScreen->Init(slots), 1);
    }
    ~TestScreen()
    {
        delete gScreen;
        gScreen = nullptr;
    }
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
    SCREENOBJ& operator*() const { return *gScreen; }
    SCREENOBJ* operator->() const { return gScreen; }
};

// The display slots in use.
inline int UsedSlots()
{
    int n = 0;
    for (int32_t i = 0; i < gScreen->GetSlotCount(); ++i)
        n += gScreen->GetSlotObject(i) != nullptr ? 1 : 0;
    return n;
}

} // namespace TestSupport
