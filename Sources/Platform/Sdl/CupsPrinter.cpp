// The SDL back end's printer: CUPS's default destination, asked afresh at
// every print (a printer set up while the game runs is found), its default
// media and resolution, and one PNG document a job printed at its natural
// size.
#include <cups/cups.h>

#include <memory>

#include "Platform/Printer.h"

namespace Platform {

namespace {

constexpr int kFallbackDpi = 300;
constexpr const char* kPngFormat = "image/png";

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

struct Destination {
    DestPtr dest;
    InfoPtr info;
};

std::string LastCupsError()
{
    const char* reason = cupsLastErrorString();
    return reason != nullptr && reason[0] != '\0' ? reason : "CUPS gave no reason";
}

bool OpenDefault(Destination& d, std::string& error)
{
    d.dest.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!d.dest) {
        error = kNoPrinterReason;
        return false;
    }
    d.info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d.dest.get()));
    if (!d.info) {
        error = LastCupsError();
        return false;
    }
    return true;
}

// The destination's default resolution in pixels per inch; 300 x 300 when
// it names none.
void DefaultResolution(Destination& d, int& dpiX, int& dpiY)
{
    dpiX = dpiY = kFallbackDpi;
    ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), "printer-resolution");
    if (attr == nullptr)
        return;
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(attr, 0, &y, &units);
    if (x <= 0 || y <= 0)
        return;
    // Per centimetre: 2.54 cm to the inch.
    dpiX = units == IPP_RES_PER_CM ? static_cast<int>(x * 2.54 + 0.5) : x;
    dpiY = units == IPP_RES_PER_CM ? static_cast<int>(y * 2.54 + 0.5) : y;
}

class CupsPrinter final : public Printer {
public:
    bool GetPage(PageGeometry& page, std::string& error) override
    {
        Destination d;
        if (!OpenDefault(d, error))
            return false;
        int dpiX = 0, dpiY = 0;
        DefaultResolution(d, dpiX, dpiY);
        cups_size_t size{};
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), 0, &size) == 0 ||
            size.width <= 0 || size.length <= 0) {
            page = A4Geometry(dpiX, dpiY);
            return true;
        }
        page = GeometryOfSheet(dpiX, dpiY, size.width, size.length, size.left, size.right, size.top, size.bottom);
        return true;
    }

    bool PrintPage(const std::string& title, const PageGeometry& page, std::span<const uint8_t> rgb,
                   std::string& error) override
    {
        std::vector<uint8_t> png;
        if (!EncodePagePng(page, rgb, png, error))
            return false;
        Destination d;
        if (!OpenDefault(d, error))
            return false;
        cups_option_t* options = nullptr;
        int count = cupsAddOption("print-scaling", "none", 0, &options);
        int job = 0;
        const bool ok = Submit(d, title, png, count, options, job, error);
        cupsFreeOptions(count, options);
        return ok;
    }

private:
    static bool Submit(Destination& d, const std::string& title, const std::vector<uint8_t>& png, int count,
                       cups_option_t* options, int& job, std::string& error)
    {
        if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), &job, title.c_str(), count, options) >
            IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) {
            error = LastCupsError();
            return false;
        }
        if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), job, title.c_str(), kPngFormat,
                                  count, options, 1) != HTTP_STATUS_CONTINUE) {
            error = LastCupsError();
            cupsCancelDestJob(CUPS_HTTP_DEFAULT, d.dest.get(), job);
            return false;
        }
        const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(png.data()),
                                                  png.size()) == HTTP_STATUS_CONTINUE;
        // The document is finished either way, so that the request ends.
        const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get());
        if (!written || finished > IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) {
            error = LastCupsError();
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<Printer> CreateCupsPrinter()
{
    return std::make_unique<CupsPrinter>();
}

} // namespace Platform
