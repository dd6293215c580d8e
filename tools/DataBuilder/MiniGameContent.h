// The mini-games' packs of the default data set: "MiniGame.GRP" (the
// frame's banners, digits, panels, results and transitions) and
// "MGame00.GRP" to "MGame03.GRP" (one per game), every entry at the number
// the games read it by, drawn to be told apart at a glance. They are
// written LZW-coded (the full-screen pictures are mostly flat colour).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

using MemberList = std::vector<std::vector<uint8_t>>;

// The members of each pack, index = entry; unused entries are empty.
MemberList MiniGameFrameMembers();
MemberList ShootGameMembers();
MemberList CatchGameMembers();
MemberList RaceGameMembers();
MemberList CardGameMembers();

// The five pack files under folder.
bool WriteMiniGamePacks(const std::filesystem::path& folder, std::string& error);

// The sounds the mini-games and the heroine's meeting play (79, 102-104,
// 106-108, 110-113), each shaped for its use and of a length no other
// sound or voice clip has; nothing for any other number.
std::optional<std::vector<uint8_t>> MiniGameSound(int32_t n);

// What the content files share.
namespace MiniGameArt {

// The seats' colours are the board's (kSeatColours).
constexpr uint16_t kInk = FileRgb(2, 2, 6);
constexpr uint16_t kPaper = FileRgb(30, 30, 27);
constexpr uint16_t kGold = FileRgb(31, 26, 6);
// The ink of the games' lines that say what to do.
constexpr uint16_t kInstructionInk = FileRgb(30, 26, 12);

// The card game's line of what to do, in the bold font and the
// instructions' ink: the keys under "PICK" and the mouse under "IN ORDER",
// above the cards and the seats' cursors.
constexpr HelpWords kCardHelp[4] = {
    {95, 62, "LEFT / RIGHT: move"},
    {126, 78, "BUTTON 1: pick"},
    {418, 62, "MOUSE: ONE BUTTON MOVES,"},
    {418, 78, "BOTH BUTTONS PICK"},
};

// Puts member at index, growing the list.
void Put(MemberList& members, uint32_t index, std::vector<uint8_t> member);
// A full-screen picture as an opaque entry.
std::vector<uint8_t> Opaque(const Painter& p);
// A sequence of frames of one image each: frame f shows images[f] at
// offsets[f] (or (0, 0)).
std::vector<uint8_t> Frames(const std::vector<uint32_t>& images, const std::vector<std::pair<int, int>>& offsets = {});
// The sequence of picture image looping over frames frames, at (x, y).
std::vector<uint8_t> Still(uint32_t image, uint32_t frames, int x = 0, int y = 0);
// Digit d in seven segments of colour in a 20 x 21 picture (digits stand
// 22 px apart): outlined and filling the picture, or thin with a shadow
// one pixel down and right, the two within the glyph box given.
Painter SegmentDigit(int d, uint16_t colour);
Painter SegmentDigit(int d, uint16_t colour, int x, int y, int width, int height);
// The pictures a pack's sequences show, put in from an entry up.
struct PictureRun {
    MemberList& members;
    uint32_t next;
    // Puts the picture in (run-length) and answers its entry.
    uint32_t Add(const Painter& p);
};
// A picture squeezed to a share (0..1) of its width about its middle,
// as a card turning.
Painter Squeezed(const Painter& p, double share);

} // namespace MiniGameArt

} // namespace DataBuilder
