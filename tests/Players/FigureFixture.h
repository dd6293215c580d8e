// The characters' figure tests: the default town's fixture with the game's
// draws scripted and a helper that puts a figure on a cell.
#pragma once

#include "GameSupport/Random.h"
#include "Players/SpeechFixture.h"

namespace TestSupport {

class FigureFixture : public SpeechFixture {
protected:
    void TearDown() override
    {
        SetRandomSource(nullptr);
        SpeechFixture::TearDown();
    }
    // Every draw of the game's generator gives draw from now on.
    static void DrawAlways(int value)
    {
        Draw() = value;
        SetRandomSource([] { return Draw(); });
    }
    static int& Draw()
    {
        static int value = 0;
        return value;
    }
    // The seat's figure made at (x, y) facing that way.
    static PLAYEROBJ* Placed(int seat, float x, float y, uint32_t facing)
    {
        PLAYEROBJ* p = CharacterSlot(seat);
        const float pos[2] = {x, y};
        p->SetBoardPos(pos);
        p->SetFacing(facing);
        p->CreateFigure();
        return p;
    }
};

} // namespace TestSupport
