// The SDL back end's printer: CUPS's default destination, asked afresh at
// every print (a printer set up while the game runs is found), its default
// media and resolution, and one PNG document a job printed at its natural
// size.
//
// The exchanges with the printing service run on a thread of their own, so
// that the window keeps answering while the service is waited for; that
// thread touches nothing but CUPS and the exchange it was handed, and every
// call it makes to the service is given up once the service has not
// answered it within the bound, or once the whole print (the page asked
// for, then the document sent piece by piece) has waited on it for its own
// bound; the game's composing and encoding of the page are not counted.
#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "Platform/Printer.h"

namespace Platform {

namespace {

using namespace std::chrono_literals;

constexpr int kFallbackDpi = 300;
constexpr const char* kPngFormat = "image/png";
// A call the service has not answered in this long is given up: the
// service counts as one that cannot be reached.
constexpr int kAnswerMilliseconds = 5000;
// A whole print not done in this long is given up, however the service
// answers each of its calls.
constexpr int64_t kPrintMilliseconds = int64_t{kServicePrintSeconds} * 1000;
// How often a call that waits looks whether it is given up, and how often
// the waiting thread keeps the window answering.
constexpr double kSliceSeconds = 0.05;
constexpr auto kAnswerEvery = 20ms;
// A worker still in a call this long past its bound is stuck where the
// bound does not reach (a name look-up): the print is given up without it.
constexpr auto kStuckPastBound = 1000ms;
// The document goes out in pieces, each a call of its own.
constexpr size_t kWritePiece = size_t{64} << 10;
// US Letter, in hundredths of millimetres: the sheet when the destination
// names none that can be found.
constexpr int kLetterWidth = 21590;
constexpr int kLetterLength = 27940;
constexpr const char* kGivenUpReason = "the window was closed while the print waited";

int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What a print's worker and the thread that waits on it share: the bound
// of the whole print, that of the worker's current call (never past the
// print's), whether the print is given up, and the outcome, handed over
// under the lock.
struct Exchange {
    explicit Exchange(int64_t printBound) : printBoundMs(printBound) {}
    const int64_t printBoundMs;
    std::atomic<int64_t> boundMs{0};
    std::atomic<bool> givenUp{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool ok = false;
    std::string error;
    PageGeometry page;

    void StartCall() { boundMs = std::min(SteadyMs() + kAnswerMilliseconds, printBoundMs); }
    // Why a call given up at its bound failed: the service did not answer
    // it, or the print has taken its whole time.
    const char* GivenUpReason() const { return SteadyMs() >= printBoundMs ? kSlowServiceReason : kNoServiceReason; }
};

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

// The worker's connection and destination; each call to the service
// starts with Call().
struct Destination {
    explicit Destination(Exchange& x) : exchange(x) {}
    Exchange& exchange;
    bool timedOut = false;
    HttpPtr http;
    DestPtr dest;
    InfoPtr info;

    http_t* Call()
    {
        exchange.StartCall();
        return http.get();
    }
};

// CUPS asks this at every slice a call waits: on while the call is within
// its bound and the print is not given up.
int GoOn(http_t*, void* data)
{
    auto& d = *static_cast<Destination*>(data);
    if (!d.exchange.givenUp && SteadyMs() < d.exchange.boundMs)
        return 1;
    d.timedOut = true;
    return 0;
}

std::string LastCupsError()
{
    const char* reason = cupsLastErrorString();
    return reason != nullptr && reason[0] != '\0' ? reason : "CUPS gave no reason";
}

// Whether the last call failed for the service: it did not answer in
// time, the connection broke, or CUPS says so.
bool ServiceFailed(const Destination& d)
{
    return d.timedOut || cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
           (d.http && httpError(d.http.get()) != 0);
}

// The reason of a call that failed for the service: given up at its bound
// (the call's or the print's), else a service that cannot be reached.
std::string ServiceReason(const Destination& d)
{
    return d.timedOut ? d.exchange.GivenUpReason() : kNoServiceReason;
}

std::string CallFailure(const Destination& d)
{
    return ServiceFailed(d) ? ServiceReason(d) : LastCupsError();
}

// A connection of our own to the server: one that is not there is told
// from one without a printer, and a silent one does not hold the game.
bool OpenDefault(Destination& d, std::string& error)
{
    d.exchange.StartCall();
    // At least a millisecond: 0 would wait without end.
    const int connectMs = static_cast<int>(std::max<int64_t>(d.exchange.boundMs - SteadyMs(), 1));
    d.http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMs, nullptr));
    if (!d.http) {
        error = d.exchange.GivenUpReason();
        return false;
    }
    httpSetTimeout(d.http.get(), kSliceSeconds, GoOn, &d);
    d.dest.reset(cupsGetNamedDest(d.Call(), nullptr, nullptr));
    if (!d.dest) {
        error = ServiceFailed(d) ? ServiceReason(d) : kNoPrinterReason;
        return false;
    }
    d.info.reset(cupsCopyDestInfo(d.Call(), d.dest.get()));
    if (!d.info) {
        error = CallFailure(d);
        return false;
    }
    return true;
}

// The destination's default resolution in pixels per inch; 300 x 300 when
// it names none.
void DefaultResolution(Destination& d, int& dpiX, int& dpiY)
{
    dpiX = dpiY = kFallbackDpi;
    ipp_attribute_t* attr = cupsFindDestDefault(d.Call(), d.dest.get(), d.info.get(), "printer-resolution");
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
    if (cupsGetDestMediaByName(d.Call(), d.dest.get(), d.info.get(), name.c_str(), CUPS_MEDIA_FLAGS_DEFAULT,
                               &size) != 0)
        return true;
    pwg_media_t* pwg = pwgMediaForPWG(name.c_str());
    if (pwg == nullptr)
        pwg = pwgMediaForLegacy(name.c_str());
    if (pwg == nullptr)
        pwg = pwgMediaForPPD(name.c_str());
    if (pwg == nullptr || pwg->width <= 0 || pwg->length <= 0)
        return false;
    if (cupsGetDestMediaBySize(d.Call(), d.dest.get(), d.info.get(), pwg->width, pwg->length,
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
    if (SheetOfMediaCol(cupsFindDestDefault(d.Call(), d.dest.get(), d.info.get(), "media-col"), size))
        return size;
    ipp_attribute_t* media = cupsFindDestDefault(d.Call(), d.dest.get(), d.info.get(), "media");
    const char* name = media != nullptr ? ippGetString(media, 0, nullptr) : nullptr;
    if (name != nullptr && SheetOfName(d, name, size))
        return size;
    if (cupsGetDestMediaDefault(d.Call(), d.dest.get(), d.info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0 &&
        size.width > 0 && size.length > 0)
        return size;
    size = cups_size_t{};
    size.width = kLetterWidth;
    size.length = kLetterLength;
    return size;
}

// What a worker does with the service: true with the page (where it asks
// for one), else false with the reason.
using Work = std::function<bool(Destination&, PageGeometry&, std::string&)>;

// Runs the work on a thread of its own and keeps the window answering on
// this one until it ends. A closed window gives the print up at once, and
// so does a worker stuck past its call's bound; the worker then ends on
// its own, with nobody waiting for it. The print's bound is a steady time
// in milliseconds.
bool RunOnWorker(const WindowAnswer& answer, int64_t printBoundMs, Work work, PageGeometry& page,
                 std::string& error)
{
    auto exchange = std::make_shared<Exchange>(printBoundMs);
    exchange->StartCall();
    std::thread worker;
    try {
        worker = std::thread([exchange, work = std::move(work)] {
            PageGeometry found;
            std::string why;
            bool ok = false;
            {
                Destination d(*exchange);
                ok = work(d, found, why);
            }
            const std::lock_guard lock(exchange->mutex);
            exchange->done = true;
            exchange->ok = ok;
            exchange->error = std::move(why);
            exchange->page = found;
            exchange->ended.notify_all();
        });
    } catch (const std::system_error& e) {
        error = std::string("the print could not be started: ") + e.what();
        return false;
    }
    std::unique_lock lock(exchange->mutex);
    while (!exchange->ended.wait_for(lock, kAnswerEvery, [&] { return exchange->done; })) {
        lock.unlock();
        const bool closed = answer && !answer();
        const bool stuck = SteadyMs() > exchange->boundMs + kStuckPastBound.count();
        lock.lock();
        if ((closed || stuck) && !exchange->done) {
            exchange->givenUp = true;
            worker.detach();
            error = closed ? kGivenUpReason : exchange->GivenUpReason();
            return false;
        }
    }
    lock.unlock();
    worker.join();
    page = exchange->page;
    error = exchange->error;
    return exchange->ok;
}

// A print is its page asked for, then the page printed. The bound of the
// whole print counts only the waits on the service: what GetPage waited is
// taken from the time left to the PrintPage that follows it, whose wait
// starts once the page is composed and encoded (a PrintPage without a
// GetPage has the whole bound).
class CupsPrinter final : public Printer {
public:
    explicit CupsPrinter(WindowAnswer answer) : answer_(std::move(answer)) {}

    bool GetPage(PageGeometry& page, std::string& error) override
    {
        const int64_t start = SteadyMs();
        const bool ok = RunOnWorker(
            answer_, start + kPrintMilliseconds,
            [](Destination& d, PageGeometry& found, std::string& why) {
                if (!OpenDefault(d, why))
                    return false;
                int dpiX = 0, dpiY = 0;
                DefaultResolution(d, dpiX, dpiY);
                const cups_size_t size = DefaultSheet(d);
                found = ComposedPageOfSheet(dpiX, dpiY, size.width, size.length, size.left, size.right, size.top,
                                            size.bottom);
                return true;
            },
            page, error);
        leftMs_ = ok ? kPrintMilliseconds - (SteadyMs() - start) : kPrintMilliseconds;
        return ok;
    }

    bool PrintPage(const std::string& title, const PageGeometry& page, std::span<const uint8_t> rgb,
                   std::string& error) override
    {
        const int64_t left = std::exchange(leftMs_, kPrintMilliseconds);
        std::vector<uint8_t> png;
        if (!EncodePagePng(page, rgb, png, error))
            return false;
        // The worker owns what it sends: it may outlive this call.
        PageGeometry unused;
        return RunOnWorker(
            answer_, SteadyMs() + left,
            [title, png = std::move(png)](Destination& d, PageGeometry&, std::string& why) {
                if (!OpenDefault(d, why))
                    return false;
                cups_option_t* options = nullptr;
                const int count = cupsAddOption("print-scaling", "none", 0, &options);
                const bool ok = Submit(d, title, png, count, options, why);
                cupsFreeOptions(count, options);
                return ok;
            },
            unused, error);
    }

private:
    static bool Submit(Destination& d, const std::string& title, const std::vector<uint8_t>& png, int count,
                       cups_option_t* options, std::string& error)
    {
        int job = 0;
        if (cupsCreateDestJob(d.Call(), d.dest.get(), d.info.get(), &job, title.c_str(), count, options) >
            IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) {
            error = CallFailure(d);
            return false;
        }
        if (cupsStartDestDocument(d.Call(), d.dest.get(), d.info.get(), job, title.c_str(), kPngFormat, count,
                                  options, 1) != HTTP_STATUS_CONTINUE) {
            error = CallFailure(d);
            cupsCancelDestJob(d.Call(), d.dest.get(), job);
            return false;
        }
        bool written = true;
        for (size_t at = 0; written && at < png.size(); at += kWritePiece)
            written = cupsWriteRequestData(d.Call(), reinterpret_cast<const char*>(png.data()) + at,
                                           std::min(kWritePiece, png.size() - at)) == HTTP_STATUS_CONTINUE;
        if (!written && d.timedOut) {
            error = ServiceReason(d);
            return false;
        }
        // The document is finished either way, so that the request ends.
        const ipp_status_t finished = cupsFinishDestDocument(d.Call(), d.dest.get(), d.info.get());
        if (!written || finished > IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) {
            error = CallFailure(d);
            return false;
        }
        return true;
    }

    WindowAnswer answer_;
    int64_t leftMs_ = kPrintMilliseconds;  // what the print whose page was asked for may still wait
};

} // namespace

std::unique_ptr<Printer> CreateCupsPrinter(WindowAnswer answer)
{
    return std::make_unique<CupsPrinter>(std::move(answer));
}

} // namespace Platform
