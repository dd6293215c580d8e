// The characters' speech: reaction lines and the speech window.
#include "GameSupport/Random.h"
#include "Players/Player.h"

void PLAYEROBJ::Say(uint32_t, const char*, int32_t, int32_t, int32_t) {}

void PLAYEROBJ::SayReaction(int32_t kind, int32_t layer)
{
    // The reaction lines are the first 26 of every character's pack.
    int32_t line = kind;
    if (kind == 1)
        line = 0;
    else if (kind == 2)
        line = 1 + RandomBelow(4);
    else if (kind == 3)
        line = 5 + RandomBelow(4);
    else if (kind == 4)
        line = 9 + RandomBelow(3);
    else if (kind >= 5 && kind <= 13)
        line = kind + 7;
    else if (kind == 14)
        line = 21 + RandomBelow(2);
    else if (kind == 15)
        line = 23 + RandomBelow(2);
    else if (kind == 16)
        line = 25;
    Say(static_cast<uint32_t>(line + 1), nullptr, layer, 0, 0);
}
