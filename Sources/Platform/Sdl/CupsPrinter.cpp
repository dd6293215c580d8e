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
// A server that has not answered in this long counts as one that cannot be
// reached; one that stops answering is given up on after the other.
constexpr int kConnectMilliseconds = 5000;
constexpr double kReplySeconds = 30.0;
// US Letter, in hundredths of millimetres: the sheet when the destination
// names none that can be found.
constexpr int kLetterWidth = 21590;
constexpr int kLetterLength = 27940;

struct HttpDeleter {
    void operator()(http_t* http) const { httpClose(http); }
};
struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using HttpPtr = std::unique_ptr<http_t, HttpDeleter>;
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

struct Destination {
    HttpPtr http;
    DestPtr dest;
    InfoPtr info;
};

std::string LastCupsError()
{
    const char* reason = cupsLastErrorString();
    return reason != nullptr && reason[0] != '\0' ? reason : "CUPS gave no reason";
}

// A connection of our own to the server: one that is not there is told
// from one without a printer, and a silent one does not hold the game.
bool OpenDefault(Destination& d, std::string& error)
{
    d.http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectMilliseconds, nullptr));
    if (!d.http) {
        error = kNoServiceReason;
        return false;
    }
    httpSetTimeout(d.http.get(), kReplySeconds, nullptr, nullptr);
    d.dest.reset(cupsGetNamedDest(d.http.get(), nullptr, nullptr));
    if (!d.dest) {
        error = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? kNoServiceReason : kNoPrinterReason;
        return false;
    }
    d.info.reset(cupsCopyDestInfo(d.http.get(), d.dest.get()));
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
    ipp_attribute_t* attr = cupsFindDestDefault(d.http.get(), d.dest.get(), d.info.get(), "printer-resolution");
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

int MemberInteger(ipp_t* collection, const char* name)
{
    ipp_attribute_t* attr = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attr != nullptr ? ippGetInteger(attr, 0) : 0;
}

// The sheet of a media collection: its size and its margins.
bool SheetOfMediaCol(ipp_attribute_t* attr, cups_size_t& size)
{
    ipp_t* media = attr != nullptr ? ippGetCollection(attr, 0) : nullptr;
    ipp_attribute_t* sizeAttr = media != nullptr ? ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION)
                                                 : nullptr;
    ipp_t* dimensions = sizeAttr != nullptr ? ippGetCollection(sizeAttr, 0) : nullptr;
    if (dimensions == nullptr)
        return false;
    size = cups_size_t{};
    size.width = MemberInteger(dimensions, "x-dimension");
    size.length = MemberInteger(dimensions, "y-dimension");
    size.left = MemberInteger(media, "media-left-margin");
    size.right = MemberInteger(media, "media-right-margin");
    size.top = MemberInteger(media, "media-top-margin");
    size.bottom = MemberInteger(media, "media-bottom-margin");
    return size.width > 0 && size.length > 0;
}

// The sheet of a media name: as the destination lists it (with its
// margins), else the size the name stands for, with the destination's
// margins for that size where it has them.
bool SheetOfName(Destination& d, std::string name, cups_size_t& size)
{
    // A name of the user's options may come with a tray: "A4,Tray1".
    name = name.substr(0, name.find(','));
    if (name.empty())
        return false;
    if (cupsGetDestMediaByName(d.http.get(), d.dest.get(), d.info.get(), name.c_str(), CUPS_MEDIA_FLAGS_DEFAULT,
                               &size) != 0)
        return true;
    pwg_media_t* pwg = pwgMediaForPWG(name.c_str());
    if (pwg == nullptr)
        pwg = pwgMediaForLegacy(name.c_str());
    if (pwg == nullptr)
        pwg = pwgMediaForPPD(name.c_str());
    if (pwg == nullptr || pwg->width <= 0 || pwg->length <= 0)
        return false;
    if (cupsGetDestMediaBySize(d.http.get(), d.dest.get(), d.info.get(), pwg->width, pwg->length,
                               CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0)
        return true;
    size = cups_size_t{};
    size.width = pwg->width;
    size.length = pwg->length;
    return true;
}

// The sheet the destination prints on: the user's own choice of media,
// else the destination's default media (as a collection, then by name);
// US Letter last.
cups_size_t DefaultSheet(Destination& d)
{
    cups_size_t size{};
    const char* chosen = cupsGetOption("media", d.dest->num_options, d.dest->options);
    if (chosen != nullptr && SheetOfName(d, chosen, size))
        return size;
    if (SheetOfMediaCol(cupsFindDestDefault(d.http.get(), d.dest.get(), d.info.get(), "media-col"), size))
        return size;
    ipp_attribute_t* media = cupsFindDestDefault(d.http.get(), d.dest.get(), d.info.get(), "media");
    const char* name = media != nullptr ? ippGetString(media, 0, nullptr) : nullptr;
    if (name != nullptr && SheetOfName(d, name, size))
        return size;
    if (cupsGetDestMediaDefault(d.http.get(), d.dest.get(), d.info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0 &&
        size.width > 0 && size.length > 0)
        return size;
    size = cups_size_t{};
    size.width = kLetterWidth;
    size.length = kLetterLength;
    return size;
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
        const cups_size_t size = DefaultSheet(d);
        page = ComposedPageOfSheet(dpiX, dpiY, size.width, size.length, size.left, size.right, size.top,
                                   size.bottom);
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
        http_t* http = d.http.get();
        if (cupsCreateDestJob(http, d.dest.get(), d.info.get(), &job, title.c_str(), count, options) >
            IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) {
            error = LastCupsError();
            return false;
        }
        if (cupsStartDestDocument(http, d.dest.get(), d.info.get(), job, title.c_str(), kPngFormat, count, options,
                                  1) != HTTP_STATUS_CONTINUE) {
            error = LastCupsError();
            cupsCancelDestJob(http, d.dest.get(), job);
            return false;
        }
        const bool written = cupsWriteRequestData(http, reinterpret_cast<const char*>(png.data()), png.size()) ==
                             HTTP_STATUS_CONTINUE;
        // The document is finished either way, so that the request ends.
        const ipp_status_t finished = cupsFinishDestDocument(http, d.dest.get(), d.info.get());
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
