/*
 * Turns boards and element sets held in memory into pack files, and makes small ones for tests. A
 * board starts from Blank, is changed through At, its setup and its sites, and BuildMapFile then
 * copies its structures out byte for byte. An ElementFile holds pictures that are already encoded,
 * which BuildElementFile only nests in packs. The fixtures belong together: the animated cells of
 * LotFixtureBoard have tag 0, the one cell sequence that SolidElements builds.
 */
#include "DataBuilder/BoardFiles.h"

#include <cstring>
#include <iterator>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

// Copies the value's memory as it lies, so T must be trivially copyable, and its layout and byte
// order become the file's.
template <typename T>
void Append(std::vector<uint8_t>& out, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

std::vector<uint8_t> PictureSet(const std::vector<std::vector<uint8_t>>& pictures)
{
    if (pictures.empty())
        return BuildPack({SolidPicture(1, 1, kFileWhite)});
    return BuildPack(pictures);
}

// Here an empty set is filled with one member of a single zero byte, not with a picture.
std::vector<uint8_t> MemberSet(const std::vector<std::vector<uint8_t>>& members)
{
    return BuildPack(members.empty() ? std::vector<std::vector<uint8_t>>{{0}} : members);
}

} // namespace

BoardFile BoardFile::Blank(int32_t width, int32_t height, uint32_t layerCount)
{
    BoardFile board;
    board.header.width = width;
    board.header.height = height;
    board.header.layerCount = layerCount;
    for (uint32_t z = 0; z < layerCount; ++z) {
        MAPTILE plain{};
        plain.redirect = static_cast<uint8_t>(z);
        plain.flags = kNoOverlay << TILE_OVERLAY_SHIFT;
        board.layers.emplace_back(static_cast<size_t>(width) * height, plain);
    }
    // Reads the header's width and height, so these must be set first.
    board.CoverWithArea(0);
    return board;
}

// Throws std::out_of_range for a bad layer or flat index, but x is not checked by itself: on a
// board 12 wide, (12, 0) is the entry of (0, 1).
MAPTILE& BoardFile::At(int32_t x, int32_t y, uint32_t layer)
{
    return layers.at(layer).at(static_cast<size_t>(y) * header.width + x);
}

void BoardFile::CoverWithArea(int i)
{
    // Sums x + y run over 0 .. w + h - 2 and differences x - y over
    // -(h - 1) .. w - 1; the bounds lie one beyond each end, with the sum
    // and the difference of each corner of the same parity.
    int32_t s0 = -1, d0 = -header.height;
    // Equal parity makes the halvings below exact, and moving the sum outwards keeps the bound
    // strict. For 12 x 8, s0 - d0 is 7, so s0 becomes -2 and the first corner is (-5, 3); s1 goes
    // from 19 to 20, which puts the second at (16, 4).
    if ((s0 - d0) % 2 != 0)
        --s0;
    int32_t s1 = header.width + header.height - 1, d1 = header.width;
    if ((s1 - d1) % 2 != 0)
        ++s1;
    MAPAREA& area = setup.area[i];
    area = MAPAREA{};
    area.x0 = (s0 + d0) / 2;
    area.y0 = (s0 - d0) / 2;
    area.x1 = (s1 + d1) / 2;
    area.y1 = (s1 - d1) / 2;
}

// In the tiles member each layer's entries follow a zeroed record; the sites member begins with
// its count, written even when it is 0.
std::vector<uint8_t> BuildMapFile(const BoardFile& board)
{
    std::vector<uint8_t> tiles;
    Append(tiles, board.header);
    for (const auto& layer : board.layers) {
        const uint8_t record[kMapLayerRecordSize] = {};
        tiles.insert(tiles.end(), record, record + sizeof record);
        const auto* bytes = reinterpret_cast<const uint8_t*>(layer.data());
        tiles.insert(tiles.end(), bytes, bytes + layer.size() * sizeof(MAPTILE));
    }
    std::vector<uint8_t> setup;
    Append(setup, board.setup);
    std::vector<uint8_t> sites;
    Append(sites, static_cast<uint32_t>(board.sites.size()));
    for (const MAPSITE& site : board.sites)
        Append(sites, site);
    return BuildPack({tiles, {0}, setup, sites});
}

std::vector<uint8_t> BuildElementFile(const ElementFile& elements)
{
    return BuildPack({PictureSet(elements.ground), PictureSet(elements.overlays), PictureSet(elements.buildings),
                      MemberSet(elements.cellPictures), MemberSet(elements.cellSequences), elements.palette});
}

std::vector<uint8_t> SolidPicture(uint16_t width, uint16_t height, uint16_t colour)
{
    return BuildRleEntry(width, height, std::vector<uint16_t>(static_cast<size_t>(width) * height, colour));
}

std::vector<uint8_t> DiamondPicture(uint16_t colour)
{
    std::vector<uint16_t> pixels(static_cast<size_t>(kCellWidth) * kCellHeight, kFileWhite);
    // Sampled at pixel centres, so the tips are two pixels wide: row 0 colours x 39 and 40, rows
    // 19 and 20 colour x 1 to 78.
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x) {
            // Inside when |x - 39.5| / 40 + |y - 19.5| / 20 <= 1.
            const double dx = (x + 0.5 - 40) / 40, dy = (y + 0.5 - 20) / 20;
            if ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) <= 1.0)
                pixels[static_cast<size_t>(y) * kCellWidth + x] = colour;
        }
    return BuildRleEntry(kCellWidth, kCellHeight, pixels);
}

ElementFile SolidElements(const std::vector<uint16_t>& groundColours, const std::vector<SolidBuilding>& buildings)
{
    ElementFile elements;
    for (uint16_t colour : groundColours)
        elements.ground.push_back(DiamondPicture(colour));
    // The colours run from 0x041F to 0x241F in steps of 0x0400, so all nine differ.
    for (int i = 0; i < 9; ++i)
        elements.overlays.push_back(DiamondPicture(static_cast<uint16_t>(0x0400 * (i + 1) % 0x7C00 | 0x1F)));
    for (const SolidBuilding& b : buildings)
        elements.buildings.push_back(SolidPicture(b.width, b.height, b.colour));
    const std::vector<uint8_t> small = SolidPicture(1, 1, kFileWhite);
    // Fills only the tail, so the given buildings keep their positions and a longer list stays
    // whole.
    while (elements.buildings.size() < kMinBuildingPictures)
        elements.buildings.push_back(small);
    for (uint16_t colour : kSolidCellSpriteColours)
        elements.cellPictures.push_back(SolidPicture(20, 20, colour));
    std::vector<FrameRecord> frames;
    for (uint16_t f = 0; f < std::size(kSolidCellSpriteColours); ++f)
        frames.push_back(ImageRecord(f, f, 30, 10));
    // The list names cellPictures by position and is written by hand, so it must grow with
    // kSolidCellSpriteColours.
    elements.cellSequences.push_back(BuildSequence(std::size(kSolidCellSpriteColours), {0, 1, 2}, frames));
    elements.palette.assign(kMapPaletteBytes, 0);
    for (size_t i = 0; i < kMapPaletteBytes; ++i)
        elements.palette[i] = static_cast<uint8_t>(i);
    return elements;
}

BoardFile LotFixtureBoard()
{
    BoardFile board = BoardFile::Blank(12, 8);
    for (int32_t x = 0; x < 12; ++x)
        board.At(x, kFixtureRoadRow).flags |= TILE_ROAD;
    std::vector<FixtureCell> lots = {kFixtureEdgeLot, kFixtureRoadlessLot};
    lots.insert(lots.end(), std::begin(kFixtureConnectedLots), std::end(kFixtureConnectedLots));
    for (const FixtureCell& c : lots)
        board.At(c.x, c.y).siteCode = kFixtureLandValue;
    auto place = [&](FixtureCell c, int8_t cellClass, uint8_t kind) {
        MAPTILE& t = board.At(c.x, c.y);
        t.cellClass = cellClass;
        t.tag = 0;
        // Replaces the kind bits alone; flags outside the mask stay as they were.
        t.flags = static_cast<uint8_t>((t.flags & ~TILE_KIND_MASK) | kind);
        MAPSITE site{};
        site.x = static_cast<uint32_t>(c.x);
        site.y = static_cast<uint32_t>(c.y);
        board.sites.push_back(site);
    };
    place(kFixtureBank, CELLCLASS_BANK, TILEKIND_ANIMATED);
    place(kFixtureBankWithoutSprite, CELLCLASS_BANK, TILEKIND_FRONTBUILDING);
    place(kFixtureLandmark, CELLCLASS_LANDMARK, TILEKIND_ANIMATED);
    board.setup.area[1] = kFixtureArea1;
    // Both corners lie far beyond 12 x 8, so this area holds no cell; area 0 still covers the
    // board from Blank.
    board.setup.area[3] = MAPAREA{1000, 1000, 0, 1001, 1001, 0};
    return board;
}

} // namespace DataBuilder
