/*
 * Turns a short run of bytes into a damaged save in its stored form. MakeDamageBase encodes a
 * fixture save, unscrambles it and lists the spans worth patching; DamagedSave copies one such
 * base, patches bytes inside those spans, scrambles the result again and cuts it last. The input's
 * first byte picks a base by remainder, so the number and order of the bases decide what an
 * existing input means.
 */
#include "DataBuilder/SaveDamage.h"

#include "DataBuilder/SaveFiles.h"
#include "Map/Map.h"
#include "Players/CharacterSave.h"

namespace DataBuilder {

namespace {

constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 6;
constexpr int32_t kFirstLotRow = 2;

DamageBase MakeDamageBase(const SAVEFILE& file)
{
    DamageBase base;
    base.plain = EncodeSaveFile(file);
    // The call that scrambles a body also restores it, so this leaves the encoded file readable
    // for patching.
    ScrambleBody(std::span(base.plain).subspan(kSaveHeaderSize), static_cast<uint32_t>(base.plain.size() - 104));
    // The records' fixed values end at 1128; their zeros up to the cells
    // are read by nothing.
    constexpr size_t kFixedValues = 1128;
    size_t at = kSaveHeaderSize + 4 + 4 + kSaveGlobalsSize;
    base.live.push_back({0, at});
    for (uint32_t piece = 1; piece <= kSaveCharacterPieces; ++piece) {
        const size_t size = file.pieces[piece].size();
        base.live.push_back({at, at + kFixedValues});
        // A record with no added rows ends at kRecordFixedSize, so this span is empty and the walk
        // in DamagedSave passes over it.
        base.live.push_back({at + kRecordFixedSize, at + size});
        at += size;
    }
    base.live.push_back({at, base.plain.size()});
    for (const auto& [begin, end] : base.live)
        base.liveBytes += end - begin;
    return base;
}

} // namespace

BoardFile DamageBoardFile()
{
    BoardFile board = BoardFile::Blank(kWidth, kHeight);
    for (int32_t x = 0; x < kWidth; ++x) {
        board.At(x, 0).flags |= TILE_ROAD;
        for (int32_t y = kFirstLotRow; y < kHeight; ++y)
            board.At(x, y).siteCode = 500 + 100 * static_cast<uint32_t>(y);
    }
    return board;
}

std::vector<uint8_t> DamageBoard()
{
    return BuildMapFile(DamageBoardFile());
}

std::vector<DamageBase> DamageBases()
{
    std::vector<DamageBase> bases = {MakeDamageBase(SaveFixture()), MakeDamageBase(UnderWaySaveFixture()),
                                     MakeDamageBase(ToolsSaveFixture())};
    for (const SAVEFILE& file : EveryRecordSaves())
        bases.push_back(MakeDamageBase(file));
    return bases;
}

std::vector<uint8_t> StoredSave(std::vector<uint8_t> bytes)
{
    // Shorter input is returned unchanged; below 104 bytes the subtraction would wrap round.
    if (bytes.size() >= kSaveMinimumSize)
        ScrambleBody(std::span(bytes).subspan(kSaveHeaderSize), static_cast<uint32_t>(bytes.size() - 104));
    return bytes;
}

std::vector<uint8_t> DamagedSave(const std::vector<DamageBase>& bases, std::span<const uint8_t> input)
{
    const size_t size = input.size();
    const DamageBase& base = bases[size > 0 ? input[0] % bases.size() : 0];
    std::vector<uint8_t> bytes = base.plain;
    for (size_t at = 3; at + 3 <= size; at += 3) {
        // The remainder keeps the offset below liveBytes, so the walk ends inside a span: with
        // spans of 10 and 5 bytes, offset 12 passes the first and patches byte 2 of the second.
        size_t offset = static_cast<size_t>(input[at] | (input[at + 1] << 8)) % base.liveBytes;
        for (const auto& [begin, end] : base.live) {
            if (offset < end - begin) {
                bytes[begin + offset] = input[at + 2];
                break;
            }
            offset -= end - begin;
        }
    }
    bytes = StoredSave(std::move(bytes));
    if (size >= 3) {
        const size_t cut = static_cast<size_t>(input[1] | (input[2] << 8));
        if (cut != 0xFFFF && cut < bytes.size())
            bytes.resize(cut);
    }
    return bytes;
}

} // namespace DataBuilder
