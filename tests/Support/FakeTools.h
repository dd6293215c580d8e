// Placed tools for tests of the board's saved piece: a fake object that is
// only its record, and a factory that saves, makes and deletes such fakes.
#pragma once

#include <algorithm>
#include <array>

#include "GameSupport/Blob.h"
#include "Map/Map.h"
#include "Map/MapSave.h"
#include "Tools/Tool.h"

namespace TestSupport {

// A placed tool as the factory sees it: its record, and where it stands.
struct FakeTool final : TOOLOBJ {
    std::array<uint8_t, kToolRecordSize> record{};
    static inline int live = 0;
    FakeTool() { ++live; }
    ~FakeTool() override { --live; }
};

inline TOOLOBJ* AsTool(FakeTool* t)
{
    return t;
}

inline FakeTool* AsFake(TOOLOBJ* t)
{
    return static_cast<FakeTool*>(t);
}

inline const MAPTOOLFACTORY kFakeTools{
    [](TOOLOBJ* tool, uint8_t* record) {
        std::copy(AsFake(tool)->record.begin(), AsFake(tool)->record.end(), record);
        return true;
    },
    [](const uint8_t* record) {
        auto* t = new FakeTool;
        std::copy(record, record + kToolRecordSize, t->record.begin());
        return AsTool(t);
    },
};

// A tool of kind k whose other record bytes carry fill.
inline FakeTool* MakeTool(uint32_t kind, uint8_t fill)
{
    auto* t = new FakeTool;
    for (size_t i = 4; i < kToolRecordSize; ++i)
        t->record[i] = static_cast<uint8_t>(i + fill);
    PutU32(t->record.data(), kind);
    return t;
}

// Puts the tool into a slot of the cell and the board's placed-tool list,
// which then deletes it with the board.
inline void PlaceFakeTool(MAPOBJ& map, int32_t x, int32_t y, int slot, FakeTool* tool)
{
    map.GetCellItems(x, y)->tools[slot] = AsTool(tool);
    map.AddPlacedTool(tool);
}

} // namespace TestSupport
