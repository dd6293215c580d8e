// The printer service: where the album's photos go, one page each. At
// every print the game asks what the destination's page is (its resolution,
// its size and the part of it that can be inked, in page pixels), composes
// the page itself and hands it over whole as 8-bit RGB rows. The page is
// composed at the printer's resolution up to kMaxPageDpi and within
// kMaxPageBytes; the document says its resolution, so the printing system
// brings it to the printer's own at its natural size.
//
// The SDL back end prints through CUPS to the default destination; the
// headless one never prints. With TVO_PRINT_FILE=FILE.png either has a file
// printer instead: an A4 page at 300 x 300 pixels per inch without a margin,
// every page replacing the file as a PNG picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct PageGeometry {
    int dpiX = 0;  // page pixels per inch across
    int dpiY = 0;  // and down
    int width = 0;  // the page's size in its own pixels
    int height = 0;
    // The printable area within the page.
    int printableLeft = 0;
    int printableTop = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    bool operator==(const PageGeometry&) const = default;
};

// The page of a sheet given in hundredths of millimetres (its size and its
// four margins) at a resolution.
PageGeometry GeometryOfSheet(int dpiX, int dpiY, int width, int length, int left, int right, int top, int bottom);

// An A4 sheet (210 x 297 mm) without a margin at the resolution.
PageGeometry A4Geometry(int dpiX, int dpiY);

// A page is composed whole in memory: at most this fine (a finer page only
// makes a bigger document, which the printing system brings to the
// printer's resolution all the same) and at most this many bytes of RGB
// rows.
constexpr int kMaxPageDpi = 300;
constexpr size_t kMaxPageBytes = size_t{64} << 20;

// The bytes of the page's RGB rows.
size_t PageBytes(const PageGeometry& page);

// The page to compose for a printer of the resolution on the sheet (as
// GeometryOfSheet): at the printer's resolution, or a coarser one where that
// is finer than kMaxPageDpi or the page would take more than kMaxPageBytes.
PageGeometry ComposedPageOfSheet(int dpiX, int dpiY, int width, int length, int left, int right, int top,
                                 int bottom);

class Printer {
public:
    virtual ~Printer() = default;
    // The destination's page now; false with the reason when there is no
    // printer to print on.
    virtual bool GetPage(PageGeometry& page, std::string& error) = 0;
    // Prints one page, page.width x page.height RGB triplets row by row, as
    // a document of the title; false with the printer's reason.
    virtual bool PrintPage(const std::string& title, const PageGeometry& page, std::span<const uint8_t> rgb,
                           std::string& error) = 0;
};

// What GetPage of a back end without a printer answers.
constexpr const char* kNoPrinterReason = "no printer is set up";
// What a printer answers when the printing service it prints through
// cannot be reached.
constexpr const char* kNoServiceReason = "the printing service cannot be reached";
// A message that says a figure, made at compile time from the figure's
// constant: the text before it, the figure (0 or more) in decimal, the
// text after it.
struct FigureText {
    char text[160]{};
};
constexpr FigureText WithFigure(std::string_view before, int figure, std::string_view after)
{
    FigureText made;
    size_t at = 0;
    for (const char c : before)
        made.text[at++] = c;
    char digits[10]{};
    size_t count = 0;
    for (int rest = figure; rest > 0 || count == 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    while (count > 0)
        made.text[at++] = digits[--count];
    for (const char c : after)
        made.text[at++] = c;
    // A text too long for the array stops the build here.
    made.text[at] = '\0';
    return made;
}

// What a printer answers when the printing service answers, but has not
// taken a whole print (its page asked for and the document sent in all its
// pieces) after kServicePrintSeconds of waiting on it; the game's own work
// between (composing and encoding the page) is not counted.
constexpr int kServicePrintSeconds = 10;
inline constexpr FigureText kSlowServiceText =
    WithFigure("the printing service did not take the print within ", kServicePrintSeconds, " seconds");
constexpr const char* kSlowServiceReason = kSlowServiceText.text;

// A back end without a printer: nothing is ever printed.
std::unique_ptr<Printer> CreateNoPrinter();
// The file printer: A4 at 300 x 300, no margin; each page replaces the file.
std::unique_ptr<Printer> CreateFilePrinter(std::filesystem::path file);
// The file printer that TVO_PRINT_FILE names, or null when it is not set.
std::unique_ptr<Printer> FilePrinterFromEnvironment();
// Called on the game's thread about every 20 ms while a printer waits on
// its printing service (the back end's KeepAnswering): it keeps the window
// answering and says false once the window was closed, which gives the
// print up.
using WindowAnswer = std::function<bool()>;
// CUPS's default destination: the SDL back end's printer (Sdl/CupsPrinter.cpp).
// Each call to the service is given up when not answered in 5 seconds, as
// a service that cannot be reached; a whole print, when its GetPage and
// its PrintPage have waited on the service kServicePrintSeconds in all.
std::unique_ptr<Printer> CreateCupsPrinter(WindowAnswer answer = {});

// A page as a PNG picture that carries its resolution, so that it prints at
// its natural size; false with a reason.
bool EncodePagePng(const PageGeometry& page, std::span<const uint8_t> rgb, std::vector<uint8_t>& png,
                   std::string& error);

} // namespace Platform
