// The computer players' brain. A boy under computer control takes every
// decision a human takes in a window or a panel by filling his question
// record (AIQUERY), asking his brain (AIOBJ::Decide) and acting on the
// answer left in the record. The brain keeps a profile (one entry of the
// data pack "AIData.AI": 259 little-endian 32-bit words, every one of them
// untrusted), tool weights, grudges against the other players, three
// rankings of the players and the counters of its last survey of a row of
// lots. It holds no turn state of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class PLAYEROBJ;

// The question kinds; the unnamed ones have no evaluator.
constexpr uint8_t AIQ_BANK = 0;
constexpr uint8_t AIQ_BUYLOT = 1;
constexpr uint8_t AIQ_UNUSED2 = 2;
constexpr uint8_t AIQ_SEEKSITE = 4;
constexpr uint8_t AIQ_USETOOL = 5;
constexpr uint8_t AIQ_LOTHOUSE = 6;
constexpr uint8_t AIQ_LOTASK = 8;
constexpr uint8_t AIQ_LOTBUILDING = 9;
constexpr uint8_t AIQ_COMMAND = 10;
constexpr uint8_t AIQ_ASKBUILD = 11;
constexpr uint8_t AIQ_SHOP = 14;
constexpr uint8_t AIQ_ACTIVITY = 15;
constexpr uint8_t AIQ_SITEASK = 17;

// Amounts of AddGrudge that stand for the profile's own grudge words.
constexpr int64_t GRUDGE_AMOUNT_TOOL = 123456;  // a tool used against the brain's player
constexpr int64_t GRUDGE_AMOUNT_FEE = 654321;   // a fee paid to another player

// The profile pack and its shape.
constexpr const char* kProfilePackName = "AIData.AI";
constexpr int32_t kProfileCount = 5;
constexpr uint32_t kProfileWords = 259;

// Profile words.
constexpr uint32_t PW_BUYBANDS = 16;       // 16-19: the four price bands of a purchase
constexpr uint32_t PW_BUYCHEAPLIMIT = 20;
constexpr uint32_t PW_BUYCHEAP = 21;
constexpr uint32_t PW_CORNER = 22;
constexpr uint32_t PW_NOCORNER = 23;
constexpr uint32_t PW_SHARESLOW = 24;
constexpr uint32_t PW_SHARESMID = 25;
constexpr uint32_t PW_SHARESHIGH = 26;
constexpr uint32_t PW_OTHERSBANDS = 27;    // 27-29
constexpr uint32_t PW_BUILDBANDS = 35;     // 35-38: the price bands of a building
constexpr uint32_t PW_BUILDCHEAPLIMIT = 39;
constexpr uint32_t PW_BUILDCHEAP = 40;
constexpr uint32_t PW_ROWTYPES = 41;       // 41-44: the row holds type 7, 8, 9-11, 12
constexpr uint32_t PW_CHOICES = 45;        // 45-48: percentages of the building choices
constexpr uint32_t PW_HOUSEKIND = 49;
constexpr uint32_t PW_KEEPCASH = 50;
constexpr uint32_t PW_BANKSHARES = 51;     // 51-58
constexpr uint32_t PW_TYPE = 68;
constexpr uint32_t PW_GIFTSHARES = 247;    // 247-250
constexpr uint32_t PW_TOOLGRUDGE = 257;
constexpr uint32_t PW_FEEGRUDGE = 258;

struct AIPROFILE {
    uint32_t words[kProfileWords];
};

// One per boy: a question and its answer.
struct AIQUERY {
    uint8_t kind = 0;
    uint8_t playerIndex = 0;
    PLAYEROBJ* player = nullptr;
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t heroineX = 0;
    int32_t heroineY = 0;
    uint32_t price = 0;
    float cash = 0.0f;
    float bank = 0.0f;
    uint32_t noDeposit = 0;  // never set by a state; the bank keeps the accounts when it would deposit
    uint8_t day = 0;
    uint8_t months = 0;
    uint32_t* toolCounts = nullptr;
    int32_t answer = 0;
    int32_t score = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    uint8_t target = 0;  // in: a target rule; out: the chosen player index (4 the heroine)
    uint8_t choice = 0;
    float cashToHold = 0.0f;
    float bankToHold = 0.0f;
};

// The survey of a row of lots (AIOBJ::SurveyArea).
enum SURVEYCOUNTER : uint32_t {
    SC_COUNTED,
    SC_OWN,
    SC_OTHERS,
    SC_FREE,
    SC_TYPE7,
    SC_TYPE8,
    SC_TYPE9TO11,
    SC_TYPE12,
    SC_ROWENDS,
    SC_COUNT
};

class AIOBJ {
public:
    // Copies entry RandomBelow(5) of "AIData.AI" as its profile (none when
    // the pack or the entry cannot be read) and sets the tool weights by
    // the profile's type.
    AIOBJ();
    // A brain with the given profile (null: none); for the tests.
    explicit AIOBJ(const AIPROFILE* profile);

    // Presets the score to -20 and runs the evaluator of the query's kind;
    // other kinds change nothing else. A brain without a profile answers 0,
    // keeping the accounts and buying nothing.
    void Decide(AIQUERY* query);
    void DecideBank(AIQUERY* query);
    void DecideBuyLot(AIQUERY* query);
    void DecideSeekSite(AIQUERY* query);
    // The tool choice (Players/BrainTools.cpp): the kinds held, in the
    // order of falling weight (equal weights in numeric order), each scored
    // by its rule; the first kind scoring above 0 that can be used is the
    // choice (answer 1, the target byte and, for kinds 17-20 and 22, the
    // target cell), its target resenting the asker at once. Every kind
    // scoring above 0 gains a weight. Too few tool points: answer 0.
    void DecideTool(AIQUERY* query);
    // The target rule of the target byte (0 and 5-14: the most resented,
    // 1 the richest, 2 the poorest, 3 the heroine's favourite, 4 her least
    // favourite; 5 drawn) turned into a player index; 0 with the score
    // -9999 when it is the asking player or no character.
    int ScoreToolCase(AIQUERY* query);
    void DecideLotHouse(AIQUERY* query);
    void DecideLotAsk(AIQUERY* query);
    void DecideLotBuilding(AIQUERY* query);
    void DecideCommand(AIQUERY* query);
    void DecideAskBuild(AIQUERY* query);
    void DecideShop(AIQUERY* query);
    void DecideActivity(AIQUERY* query);
    void DecideSiteAsk(AIQUERY* query);

    // Raises the grudge against player 0-3: GRUDGE_AMOUNT_TOOL and
    // GRUDGE_AMOUNT_FEE stand for the profile's words, any other amount is
    // itself. An amount at or below 0 adds nothing; a grudge stops at its
    // maximum.
    void AddGrudge(uint32_t player, int64_t amount, int64_t times = 1);
    void GetGrudges(uint32_t out[4]) const;
    // Counts the row of lots beside the cell for the player.
    void SurveyArea(int32_t x, int32_t y, const PLAYEROBJ* player);
    void RankPlayers();
    void RankByAffection();
    void RankByGrudge();

    // Profile word i read as a signed score (0 without a profile).
    int32_t Word(uint32_t i) const;
    // A percentage word, within 0..100.
    int32_t Percent(uint32_t i) const;
    // counter x 100 / cells counted, 0 when no cell was counted.
    int32_t Share(SURVEYCOUNTER counter) const;
    bool HasProfile() const { return profile != nullptr; }

    std::unique_ptr<AIPROFILE> profile;
    int32_t weights[29] = {};
    uint32_t grudges[4] = {};
    int8_t moneyRanking[4] = {0, 1, 2, 3};
    int8_t affectionRanking[4] = {0, 1, 2, 3};
    int8_t grudgeRanking[4] = {0, 1, 2, 3};
    int64_t moneyValues[4] = {};
    uint32_t survey[SC_COUNT] = {};
    uint32_t corner = 0;

private:
    void SetWeights();
    // The price band's word and, below the cheap limit, the cheap word.
    int64_t PriceScore(const AIQUERY* q, uint32_t bands, uint32_t cheapLimit, uint32_t cheap) const;
    // The words of the cell types the last survey met (41-44).
    int64_t RowScore() const;
    // The position 0-3 of the player in a ranking, the lowest when he
    // stands at several; -1 when at none.
    static int32_t PositionIn(const int8_t ranking[4], uint32_t player);
    int32_t MoneyPosition(uint32_t player) const;
    int32_t AffectionPosition(uint32_t player) const;
    // + word rich or poor by the target's money position (0-1, 2-3), + word
    // liked or unliked by his affection position.
    int64_t PositionWords(uint32_t target, uint32_t rich, uint32_t poor, uint32_t liked, uint32_t unliked) const;
    // On a coin, the highest-indexed other player with at least the points
    // becomes the target; false otherwise.
    bool CoinTarget(AIQUERY* query, int32_t points) const;
    // The kind's row on the query's score; false for a kind never scored.
    bool ScoreKind(AIQUERY* query, uint32_t kind);
    // Kinds 23 and 24: words near and near + 1 by the distance of (x, y)
    // to the heroine (at most 6, 7-12), near + 2 to near + 4 by the owner's
    // share of the row by her; -20 in all when her mood is mood.
    void HeroineRow(AIQUERY* query, int64_t& score, int32_t x, int32_t y, const PLAYEROBJ* owner, uint32_t near,
                    uint32_t mood);
    // The common end of a scored kind; true when it is chosen.
    bool TryKind(AIQUERY* query, uint32_t kind);
};

// Why "AIData.AI" cannot serve the brains (missing, under five entries, an
// entry under 259 words); empty when it can.
std::string CheckProfilePack();
// The months since the game began (0 before the start month) and the day
// of the month, as the questions carry them.
uint8_t QueryMonths();
uint8_t QueryDay();
