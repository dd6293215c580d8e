/*
 * Works out page sizes in pixels from sheets in hundredths of millimetres, and encodes finished
 * pages as PNG in memory. The file printer offers an A4 page, encodes what it is given and
 * replaces its file with the result; the other printer here refuses with a fixed reason. During
 * encoding, libpng reaches one PngSink through its callbacks, which collects both the output bytes
 * and the error text. Errors inside libpng come back by long jump to WritePng, which turns them
 * into a plain false for EncodePagePng.
 */
#include "Platform/Printer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "Platform/Files.h"

namespace Platform {

namespace {

// Rounds to the nearest pixel, with 2540 hundredths of a millimetre to the inch: 21000 at 300 dpi
// is 2480.3, so 2480, and 29700 is 3507.9, so 3508.
int HundredthsOfMmToPixels(int hundredths, int dpi)
{
    return static_cast<int>(std::lround(static_cast<double>(hundredths) * dpi / 2540.0));
}

class NoPrinter final : public Printer {
public:
    bool GetPage(PageGeometry&, std::string& error) override
    {
        error = kNoPrinterReason;
        return false;
    }
    bool PrintPage(const std::string&, const PageGeometry&, std::span<const uint8_t>, std::string& error) override
    {
        error = kNoPrinterReason;
        return false;
    }
};

constexpr int kFilePrinterDpi = 300;

class FilePrinter final : public Printer {
public:
    explicit FilePrinter(std::filesystem::path file) : file_(std::move(file)) {}
    bool GetPage(PageGeometry& page, std::string&) override
    {
        page = A4Geometry(kFilePrinterDpi, kFilePrinterDpi);
        return true;
    }
    bool PrintPage(const std::string&, const PageGeometry& page, std::span<const uint8_t> rgb,
                   std::string& error) override
    {
        // The page is encoded whole before the file is touched, so a page that fails to encode
        // leaves the earlier picture in place.
        std::vector<uint8_t> png;
        return EncodePagePng(page, rgb, png, error) && ReplaceFile(file_, png, error);
    }

private:
    std::filesystem::path file_;
};

// Plain members only, so that a long jump past this struct skips no destructor. The vector belongs
// to the caller of EncodePagePng.
struct PngSink {
    std::vector<uint8_t>* out;
    char message[200];
};

// Called from libpng: no exception may leave it, and libpng leaves it by a
// long jump when memory runs out.
void AppendPng(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // Raised only after the catch block has ended: a long jump out of the handler would skip the
    // clean-up of the caught exception.
    if (!stored)
        png_error(png, "there is not enough memory for the document");
}

void FlushPng(png_structp) {}

// Must not return to libpng. The message is copied, cut to 199 characters if longer, before the
// jump lands at the setjmp in WritePng.
void PngFailed(png_structp png, png_const_charp message)
{
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

// Nothing with a destructor lives in this frame: libpng leaves it by a
// long jump on an error.
bool WritePng(PngSink& sink, const PageGeometry& page, const uint8_t* rgb)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, PngFailed, PngWarned);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // Each later libpng error arrives here a second time, with setjmp returning non-zero, so it
    // must be set before the calls below. Both failures share the same clean-up, which accepts a
    // null info.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, AppendPng, FlushPng);
    png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Pixels per metre, so that the page prints at its natural size.
    png_set_pHYs(png, info, static_cast<png_uint_32>(std::lround(page.dpiX * 10000.0 / 254.0)),
                 static_cast<png_uint_32>(std::lround(page.dpiY * 10000.0 / 254.0)), PNG_RESOLUTION_METER);
    // A page is mostly white rows: the filter "up" and a fast level keep a
    // 600-ppi page quick to write and still small.
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Rows are packed without padding; EncodePagePng has checked that rgb holds exactly height of
    // them.
    const size_t stride = static_cast<size_t>(page.width) * 3;
    for (int y = 0; y < page.height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb + stride * static_cast<size_t>(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

PageGeometry GeometryOfSheet(int dpiX, int dpiY, int width, int length, int left, int right, int top, int bottom)
{
    PageGeometry page;
    page.dpiX = dpiX;
    page.dpiY = dpiY;
    page.width = HundredthsOfMmToPixels(width, dpiX);
    page.height = HundredthsOfMmToPixels(length, dpiY);
    page.printableLeft = HundredthsOfMmToPixels(left, dpiX);
    page.printableTop = HundredthsOfMmToPixels(top, dpiY);
    // Each margin is rounded on its own, and margins wider than the sheet leave an empty printable
    // area, not a negative one.
    page.printableWidth = std::max(0, page.width - page.printableLeft - HundredthsOfMmToPixels(right, dpiX));
    page.printableHeight = std::max(0, page.height - page.printableTop - HundredthsOfMmToPixels(bottom, dpiY));
    return page;
}

PageGeometry A4Geometry(int dpiX, int dpiY)
{
    return GeometryOfSheet(dpiX, dpiY, 21000, 29700, 0, 0, 0, 0);
}

size_t PageBytes(const PageGeometry& page)
{
    // Negative sides count as 0, since casting them to size_t would give huge values.
    return static_cast<size_t>(std::max(page.width, 0)) * static_cast<size_t>(std::max(page.height, 0)) * 3;
}

PageGeometry ComposedPageOfSheet(int dpiX, int dpiY, int width, int length, int left, int right, int top,
                                 int bottom)
{
    dpiX = std::clamp(dpiX, 1, kMaxPageDpi);
    dpiY = std::clamp(dpiY, 1, kMaxPageDpi);
    PageGeometry page = GeometryOfSheet(dpiX, dpiY, width, length, left, right, top, bottom);
    // A large sheet: both resolutions lowered by the same factor, keeping
    // the shape of the printer's pixels, until the page fits.
    while (PageBytes(page) > kMaxPageBytes && (dpiX > 1 || dpiY > 1)) {
        // Bytes grow with the square of the resolution, hence the root. A sheet of 1 m by 2 m at
        // 300 dpi needs about 837 million bytes against a limit of 67,108,864: the scale is about
        // 0.283, the resolution falls to 84 dpi, and the page takes about 65.6 million bytes.
        const double scale = std::sqrt(static_cast<double>(kMaxPageBytes) / static_cast<double>(PageBytes(page)));
        // Going down by at least 1 ensures progress when rounding would keep the page just over
        // the limit. The floor of 1 ends the loop once both resolutions reach it, even if the page
        // is still too big.
        dpiX = std::max(1, std::min(dpiX - 1, static_cast<int>(dpiX * scale)));
        dpiY = std::max(1, std::min(dpiY - 1, static_cast<int>(dpiY * scale)));
        page = GeometryOfSheet(dpiX, dpiY, width, length, left, right, top, bottom);
    }
    return page;
}

std::unique_ptr<Printer> CreateNoPrinter()
{
    return std::make_unique<NoPrinter>();
}

std::unique_ptr<Printer> CreateFilePrinter(std::filesystem::path file)
{
    return std::make_unique<FilePrinter>(std::move(file));
}

std::unique_ptr<Printer> FilePrinterFromEnvironment()
{
    const char* file = std::getenv("TVO_PRINT_FILE");
    // An empty value counts as not set.
    if (file == nullptr || file[0] == '\0')
        return nullptr;
    return CreateFilePrinter(file);
}

bool EncodePagePng(const PageGeometry& page, std::span<const uint8_t> rgb, std::vector<uint8_t>& png,
                   std::string& error)
{
    png.clear();
    // The size must match exactly, so a page composed for another geometry is refused instead of
    // being encoded skewed.
    if (page.width <= 0 || page.height <= 0 || page.dpiX <= 0 || page.dpiY <= 0 ||
        rgb.size() != static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 3) {
        error = "the page holds no picture of its size";
        return false;
    }
    // The preset text is what the caller sees if WritePng fails before PngFailed has stored a
    // message.
    PngSink sink{&png, "libpng failed"};
    if (!WritePng(sink, page, rgb.data())) {
        // Drops the part of the PNG that was appended before the failure.
        png.clear();
        error = std::string("cannot encode the page: ") + sink.message;
        return false;
    }
    return true;
}

} // namespace Platform
