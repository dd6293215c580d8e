// The eight character classes: the four boys, who play seats 0-3, and the
// four girls, one of whom is the heroine. They differ in their id (and so
// their speech pack, 3 + id), their figure's animations, their start
// values and their greeting on the first command frame of a game.
#pragma once

#include "Players/Player.h"

// A boy can be played by a person or the computer, so both command states are overridden to greet
// before PLAYEROBJ takes over.
class BOYAOBJ : public PLAYEROBJ {
public:
    BOYAOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_BOYA; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    // Says the greeting whatever the condition, while RunCommandState says it only at condition 0.
    uint32_t RunAiCommandState(STATEMACHINE* machine) override;
    // Reached from the constructor through SetUpBoy, so a boy under human control gets a brain as
    // well.
    void CreateBrain() override;
};

class BOYBOBJ : public PLAYEROBJ {
public:
    BOYBOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_BOYB; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    uint32_t RunAiCommandState(STATEMACHINE* machine) override;
    void CreateBrain() override;
};

// Apart from the id and the frame base it selects, this is the same as the other boys; behaviour
// of its own would need a body outside the shared macro.
class BOYCOBJ : public PLAYEROBJ {
public:
    BOYCOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_BOYC; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    uint32_t RunAiCommandState(STATEMACHINE* machine) override;
    void CreateBrain() override;
};

class BOYDOBJ : public PLAYEROBJ {
public:
    BOYDOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_BOYD; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    uint32_t RunAiCommandState(STATEMACHINE* machine) override;
    void CreateBrain() override;
};

// Has no CreateBrain, since SetUpHeroine does not call it. The id less CHAR_GIRLA, here 0, is the
// heroine's number and picks her row of first frame ids.
class GIRLAOBJ : public PLAYEROBJ {
public:
    GIRLAOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_GIRLA; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    // The heroine's counterpart of the boys' RunAiCommandState: the greeting is said whatever the
    // condition.
    uint32_t RunHeroineCommandState(STATEMACHINE* machine) override;
};

class GIRLBOBJ : public PLAYEROBJ {
public:
    GIRLBOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_GIRLB; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    uint32_t RunHeroineCommandState(STATEMACHINE* machine) override;
};

class GIRLCOBJ : public PLAYEROBJ {
public:
    GIRLCOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_GIRLC; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    uint32_t RunHeroineCommandState(STATEMACHINE* machine) override;
};

// Its heroine number is 7 - 4 = 3, the last row of the frame ids.
class GIRLDOBJ : public PLAYEROBJ {
public:
    GIRLDOBJ(uint32_t controlType, uint32_t index);
    uint32_t GetCharacterId() const override { return CHAR_GIRLD; }
    uint32_t RunCommandState(STATEMACHINE* machine) override;
    uint32_t RunHeroineCommandState(STATEMACHINE* machine) override;
};
