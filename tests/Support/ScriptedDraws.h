// Scripted draws of the game's generator and the mini-games': while an
// object of this class lives, every draw of either takes the next value of
// its script (0 when the script has run out), and the count of draws taken
// is kept.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "GameSupport/Random.h"

namespace TestSupport {

// A draw for which RandomBelow(n) (or RandomUpTo(n)) gives k; -1 when none
// does. It gives the draws back to the game's generator: find the draws
// before a ScriptedDraws is made to take them.
inline int DrawGiving(int32_t n, int32_t k, bool upTo = false)
{
    static int draw = 0;
    for (int r = 0; r <= kRandMax; ++r) {
        draw = r;
        SetRandomSource([] { return draw; });
        const int32_t got = upTo ? RandomUpTo(n) : RandomBelow(n);
        SetRandomSource(nullptr);
        if (got == k)
            return r;
    }
    return -1;
}

class ScriptedDraws {
public:
    ScriptedDraws()
    {
        SetRandomSource(Draw);
        SetMiniGameSource(Draw);
    }
    ~ScriptedDraws()
    {
        SetRandomSource(nullptr);
        SetMiniGameSource(nullptr);
        Script().clear();
    }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    // The next draws (0..32767), replacing what was left.
    template <class It>
    void Assign(It first, It last) { Script().assign(first, last); }
    void Assign(std::initializer_list<int> draws) { Script().assign(draws); }
    size_t Left() const { return Script().size(); }

private:
    static std::deque<int>& Script()
    {
        static std::deque<int> script;
        return script;
    }
    static int Draw()
    {
        if (Script().empty())
            return 0;
        const int r = Script().front();
        Script().pop_front();
        return r;
    }
};

} // namespace TestSupport
