#include "GameSupport/CheatInput.h"

#include <string_view>

#include "GameSupport/InputDevices.h"
#include "GameSupport/Sound.h"
#include "Platform/VirtualKeys.h"

namespace {

// An entry from a word of capital letters, in the letters' scan codes.
CHEATENTRY Sequence(std::string_view word)
{
    CHEATENTRY e{};
    for (size_t i = 0; i < word.size() && i < 14; ++i)
        e[1 + i] = Platform::ScanCodesOfVirtualKey(word[i])[0];
    return e;
}

CHEATTABLE MakeSequences()
{
    CHEATTABLE t{};
    t[1] = Sequence("GOLDENRAIN");  // cash
    t[2] = Sequence("LOADEDDICE");  // dice
    t[3] = Sequence("TOOLCHEST");   // tool points
    t[4] = Sequence("FOURTHROSE");  // the fourth heroine
    t[5] = Sequence("WEEKENDNOW");  // to Saturday
    t[7] = Sequence("CURTAINCALL"); // the title screen's favour
    return t;
}

// The key at a position of an entry's sequence; past the entry's end the
// sequence has ended.
uint8_t KeyAt(const CHEATENTRY& e, int32_t position)
{
    return position >= 0 && position < 15 ? e[static_cast<size_t>(1 + position)] : 0;
}

} // namespace

const CHEATTABLE kCheatSequences = MakeSequences();
CHEATTABLE gCheatTable = kCheatSequences;
int32_t gCheatKeyCount = 0;
uint32_t gCheatFlags = 0;

void ResetCheatInput()
{
    for (CHEATENTRY& e : gCheatTable)
        e[0] = 0;
    gCheatKeyCount = 0;
    gCheatFlags = 0;
}

void ScanCheatInput()
{
    if (IsAnyKeyDown() == 0)
        return;
    const uint32_t key = GetKeyPress();
    if (key == 0)
        return;
    const int32_t n = gCheatKeyCount;
    bool matched = false;
    for (size_t i = 0; i < gCheatTable.size(); ++i) {
        CHEATENTRY& e = gCheatTable[i];
        if (n > 0 && e[0] == 0)
            continue;  // failed earlier
        if (KeyAt(e, n) != key) {
            e[0] = 0;
            continue;
        }
        e[0] = 1;
        matched = true;
        if (KeyAt(e, n + 1) == 0) {
            ResetCheatInput();
            gCheatFlags = 1u << i;
            PlaySfx(kCheatSound);
            gCheatKeyCount = 0;
            return;
        }
    }
    gCheatKeyCount = matched ? n + 1 : 0;
}
