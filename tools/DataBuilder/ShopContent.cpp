// The goods shop in the default data set: a hall with the shop's name
// sliding down, a shelf of five columns and two rows rising under the
// goods' grid (cell c at x 323 + 44 (c mod 5), y 339 or 392 of the screen),
// the cursor's gold frame around a cell and the goods' texts.
#include "DataBuilder/ShopContent.h"

#include <cctype>
#include <iterator>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "goods shop";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kEvents = "VynEvents.dat";

constexpr uint16_t kInk = FileRgb(3, 3, 8);
constexpr uint16_t kRim = FileRgb(2, 3, 9);
constexpr uint16_t kGold = FileRgb(31, 25, 6);
constexpr uint16_t kWall = FileRgb(22, 12, 14);
constexpr uint16_t kWood = FileRgb(18, 11, 5);
constexpr uint16_t kPaper = FileRgb(30, 29, 25);

// The counter's top stands below the description window's frame.
constexpr int kHallHeight = kShopCounterTop;
constexpr int kShelfHeight = 480 - kShopCounterTop;
// The grid's first cell on the shelf picture, which stands at y 312.
constexpr int kGridX = 323, kGridY = 339 - kHallHeight, kGridStep = 44, kRowStep = 53, kGoodSize = 40;

struct GOOD {
    const char* name;
    const char* info;
};
// Goods 0-41, at their prices' order of the shop's table.
constexpr GOOD kGoods[kShopGoods] = {
    {"a daisy", "A daisy fresh from the meadow."},
    {"a chocolate bar", "Sweet milk chocolate."},
    {"a hair ribbon", "A red satin ribbon."},
    {"a set of postcards", "Views of the town."},
    {"a scented candle", "It smells of roses."},
    {"a teddy bear", "Soft and cuddly."},
    {"a silk scarf", "Light as a breeze."},
    {"a leather handbag", "Smart and roomy."},
    {"a music box", "It plays a waltz."},
    {"a gold necklace", "It shines like the sun."},
    {"a box of cookies", "Baked this morning."},
    {"a novel", "A love story."},
    {"a photo album", "For happy memories."},
    {"a tea set", "Fine white china."},
    {"a wrist watch", "Never late again."},
    {"a paper crane", "Folded with care."},
    {"a key ring", "A little silver star."},
    {"a pair of gloves", "Warm wool gloves."},
    {"a straw hat", "For sunny days."},
    {"a lollipop", "Strawberry flavour."},
    {"a hand mirror", "With a carved frame."},
    {"a bunch of roses", "A dozen red roses."},
    {"a potted orchid", "A rare white bloom."},
    {"a bottle of perfume", "A sweet, fresh scent."},
    {"a pearl brooch", "An elegant pin."},
    {"a sheet of stickers", "Hearts and stars."},
    {"a notebook", "For secret thoughts."},
    {"a fountain pen", "It writes smoothly."},
    {"a jigsaw puzzle", "A thousand pieces."},
    {"a plush rabbit", "With long floppy ears."},
    {"a board game", "Fun for two."},
    {"concert tickets", "Two seats, front row."},
    {"a camera", "Catch every smile."},
    {"a bicycle", "Red, with a basket."},
    {"a hairpin", "A butterfly pin."},
    {"a bead bracelet", "Bright glass beads."},
    {"a wool sweater", "Cosy and warm."},
    {"a pair of earrings", "Little silver drops."},
    {"a silver ring", "A simple band."},
    {"a summer dress", "Light blue cotton."},
    {"an evening gown", "For a night to remember."},
    {"a diamond ring", "The finest stone."},
};
static_assert(std::size(kGoods) == kShopGoods);

Painter Hall()
{
    Painter p(640, kHallHeight, kWall);
    for (int x = 0; x < 640; x += 32)
        p.Box(x, 0, 16, kHallHeight - 40, ShadeColour(kWall, 1.1));  // striped paper
    p.Box(0, kHallHeight - 40, 640, 40, ShadeColour(kWall, 0.6));
    // Left of the calendar (from x 272) in its corner.
    p.Text(16, 40, "GOODS SHOP", kGold, true, 3);
    return p;
}

Painter Shelf()
{
    Painter p(640, kShelfHeight, kWood);
    p.Box(0, 0, 640, 8, ShadeColour(kWood, 1.4));
    p.Box(0, kShelfHeight - 10, 640, 10, ShadeColour(kWood, 0.6));
    // The shelf's back behind the ten cells, a board under each row.
    const int width = 4 * kGridStep + kGoodSize + 16, height = kRowStep + kGoodSize + 16;
    p.Panel(kGridX - 8, kGridY - 8, width, height, FileRgb(6, 4, 3), kGold);
    for (int row = 0; row < 2; ++row)
        p.Box(kGridX - 6, kGridY + row * kRowStep + kGoodSize + 4, width - 4, 4, ShadeColour(kWood, 1.3));
    // The help on the counter left of the shelf, below the place of the
    // good's description (a window of 386 x 134 at (149, 172), its frame
    // down to y 303), which stays up while the goods are looked at.
    p.Text(kShopHelpX + 8, kShopHelpY - kHallHeight - 22, "TODAY'S GOODS", kGold, true);
    const int helpY = kShopHelpY - kHallHeight;
    p.Panel(kShopHelpX, helpY, kShopHelpWidth, kShopHelpHeight, kPaper, kRim);
    p.CentredText(kShopHelpX, helpY + 4, kShopHelpWidth, "Arrows: look at the goods", kInk);
    p.CentredText(kShopHelpX, helpY + 22, kShopHelpWidth, "One gift for your date", kInk);
    p.CentredText(kShopHelpX, helpY + 42, kShopHelpWidth, kShopButtonsHelp, FileRgb(20, 4, 4));
    return p;
}

// A sprite of one picture moving over frames from one place to another.
std::vector<uint8_t> Slide(uint32_t image, uint16_t frames, int fromY, int toY)
{
    std::vector<FrameRecord> records;
    for (uint16_t f = 0; f < frames; ++f) {
        const int y = fromY + (toY - fromY) * (f + 1) / frames;
        records.push_back(ImageRecord(f, 0, 0, static_cast<int16_t>(y)));
    }
    return BuildSequence(frames, {image}, records);
}

Painter Cursor()
{
    Painter p(kShopCursorSize, kShopCursorSize);
    for (int i = 0; i < 4; ++i)
        p.Frame(i, i, kShopCursorSize - 2 * i, kShopCursorSize - 2 * i, i == 1 || i == 2 ? kGold : FileRgb(28, 4, 4));
    return p;
}

} // namespace

std::string ShopGoodName(uint32_t good)
{
    return good < kShopGoods ? kGoods[good].name : "";
}

bool AddShopContent(PackContent& content, std::string&)
{
    content.Add(kSprite1, kShopHallImage, Hall().RunLength(), kTopic);
    content.Add(kSprite1, kShopShelfImage, Shelf().RunLength(), kTopic);
    content.Add(kEvents, kShopHallSprite, Slide(kShopHallImage, 8, -kHallHeight, 0), kTopic);
    content.Add(kEvents, kShopShelfSprite, Slide(kShopShelfImage, 8, 480, 480 - kShelfHeight), kTopic);
    content.Add(kSprite2, kShopCursorPicture, Cursor().Keyed(), kTopic);
    for (uint32_t g = 0; g < kShopGoods; ++g) {
        content.AddText(0, kShopGoodsNames + g, kGoods[g].name, kTopic);
        // The description names the good first, as the shelf shows no names.
        std::string name = kGoods[g].name;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        content.AddText(0, kShopGoodsInfo + g, name + ". " + kGoods[g].info + " Price: ", kTopic);
    }
    content.AddText(0, kShopGreetingEntry, "Welcome! Choose a gift for your date.", kTopic);
    content.AddText(0, kShopGreetingEntry + 1, "Thank you, come again!", kTopic);
    return true;
}

} // namespace DataBuilder
