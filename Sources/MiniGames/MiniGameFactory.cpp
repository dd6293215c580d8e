// The mini-game choice: a game by index. The choice form offers eight
// entries; only the first four are games.
#include <iterator>

#include "MiniGames/CatchGame.h"
#include "MiniGames/MemoryGame.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/RaceGame.h"
#include "MiniGames/ShootGame.h"

namespace {

template <class GAME>
MINIGAMEOBJ* Make()
{
    return new GAME;
}

constexpr MINIGAMEOBJ* (*kGames[])() = {Make<MGAMESHOOTOBJ>, Make<MGAMECATCHOBJ>, Make<MGAMERACEOBJ>,
                                        Make<MGAMEMEMORYOBJ>};

} // namespace

MINIGAMEOBJ* CreateMiniGame(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(std::size(kGames)))
        return nullptr;
    return kGames[index]();
}
