// The cell tools (kinds 16-19): used on the lot beside the user's cell,
// the first site in the order y - 1, y + 1, x - 1, x + 1. Kind 16 clears
// the user's own lot (the use state then asks what stands on it anew),
// 17 takes another's lot over, 18 changes nothing itself (the use state
// then builds on the user's own lot), 19 razes the lot whoever owns it.
// Each plays its effect over the dimmed board at the lot, changes the lot
// and shows the user again.
#pragma once

#include <cstdint>

#include "Tools/Tool.h"

struct MAPCELL;

class TOOLCELLOBJ : public TOOLOBJ {
public:
    uint32_t StatePlay(STATEMACHINE* machine) override;
    uint32_t StatePlayAlt(STATEMACHINE* machine) override;
    // The change of the site.
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;
    uint32_t StateFinish(STATEMACHINE* machine) override;
    // 1 when the kind can act on the site beside the user now; a human
    // user is told why not.
    int CanUse(PLAYEROBJ* user) override;

    const int32_t* GetSite() const { return site; }

protected:
    explicit TOOLCELLOBJ(uint32_t kind) : TOOLOBJ(kind) {}
    // The line refusing an owned site, 0 when the kind acts on it.
    virtual uint32_t Refusal(const MAPCELL& cell, PLAYEROBJ* user) const = 0;
    // The frame of state 50 that changes the site; true when the state is
    // done.
    virtual bool ChangeSite() = 0;
    // Whether a second animation follows the first.
    virtual bool HasSecond() const { return false; }
    // The line the user says at the end, 0 for none.
    virtual uint32_t EndLine() const { return 0; }

    // The site beside the character's cell into site; false without one.
    bool FindSite(const PLAYEROBJ* character);
    MAPCELL* SiteCell() const;

    int32_t site[2] = {};
};

class TOOLCELL16OBJ final : public TOOLCELLOBJ {
public:
    TOOLCELL16OBJ() : TOOLCELLOBJ(16) {}

private:
    uint32_t Refusal(const MAPCELL& cell, PLAYEROBJ* user) const override;
    bool ChangeSite() override;
};

class TOOLCELL17OBJ final : public TOOLCELLOBJ {
public:
    TOOLCELL17OBJ() : TOOLCELLOBJ(17) {}

private:
    uint32_t Refusal(const MAPCELL& cell, PLAYEROBJ* user) const override;
    bool ChangeSite() override;
    bool HasSecond() const override { return true; }
    uint32_t EndLine() const override { return 712; }
};

class TOOLCELL18OBJ final : public TOOLCELLOBJ {
public:
    TOOLCELL18OBJ() : TOOLCELLOBJ(18) {}

private:
    uint32_t Refusal(const MAPCELL& cell, PLAYEROBJ* user) const override;
    bool ChangeSite() override;
};

class TOOLCELL19OBJ final : public TOOLCELLOBJ {
public:
    TOOLCELL19OBJ() : TOOLCELLOBJ(19) {}

private:
    uint32_t Refusal(const MAPCELL&, PLAYEROBJ*) const override { return 0; }
    bool ChangeSite() override;
    bool HasSecond() const override { return true; }
    uint32_t EndLine() const override { return 713; }
};
