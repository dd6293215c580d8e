// Printing an album photo through CUPS, on a CUPS server of the test's own:
// cupsd in the foreground on a socket in the test's folder, its queues on
// file: devices, each with a photo printer's PPD of its own default sheet
// and resolution that takes PNG documents as they are. The document the
// server spools is the page: its size, its resolution and where the photo
// lies on it are read from it. A server without a queue, and none at all,
// are said to the player as such; one that never answers is given up at
// the bound of a call, one that takes the document in slowly at the bound
// of the whole print, the window answering all along; the game's own work
// on the page is no part of that bound; closing the window gives the print
// up at once.
//
// A program of its own, a process a test: the CUPS library keeps the server
// it was first pointed at. Without cupsd (Debian's cups-daemon) the tests
// that need it are skipped.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "DataBuilder/BmpFiles.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Printer.h"
#include "Shell/AlbumPrint.h"
#include "Support/ChildProcess.h"
#include "Support/FileText.h"
#include "Support/InstalledProgram.h"
#include "Support/PageInk.h"
#include "Support/PngRead.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolders.h"

namespace CupsPrintTestFile {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The server's wait for its socket at the start.
constexpr auto kStartWait = 10s;

using TestSupport::ChildProcess;
using TestSupport::FileText;

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

sockaddr_un SocketAddress(const fs::path& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    return address;
}

// Whether a server takes connections on the socket.
bool Accepts(const fs::path& socketPath)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_un address = SocketAddress(socketPath);
    const bool accepted = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

struct Queue {
    const char* name;
    const char* sheet;  // "A4" or "Letter": the default
    int dpi;
};

// A photo printer with A4 and Letter sheets and their own margins (A4: half
// an inch at the left, a quarter at the top; Letter: a quarter at the left,
// half an inch at the top), one resolution, and PNG taken as it comes.
std::string PhotoPpd(const Queue& queue)
{
    const std::string sheet = queue.sheet, dpi = std::to_string(queue.dpi);
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"PHOTO.PPD\"\n*Manufacturer: \"Test\"\n"
           "*Product: \"(Photo)\"\n*ModelName: \"Photo Test\"\n*ShortNickName: \"Photo Test\"\n"
           "*NickName: \"Photo Test\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
           "*DefaultColorSpace: RGB\n*cupsFilter: \"image/png 0 -\"\n"
           "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
           "*DefaultPageSize: " + sheet + "\n"
           "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
           "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
           "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
           "*DefaultPageRegion: " + sheet + "\n"
           "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
           "*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
           "*DefaultImageableArea: " + sheet + "\n*ImageableArea A4/A4: \"36 36 559 824\"\n"
           "*ImageableArea Letter/US Letter: \"18 36 594 756\"\n"
           "*DefaultPaperDimension: " + sheet + "\n*PaperDimension A4/A4: \"595 842\"\n"
           "*PaperDimension Letter/US Letter: \"612 792\"\n"
           "*OpenUI *Resolution/Resolution: PickOne\n*OrderDependency: 10 AnySetup *Resolution\n"
           "*DefaultResolution: " + dpi + "dpi\n"
           "*Resolution " + dpi + "dpi/" + dpi + " dpi: \"<</HWResolution[" + dpi + " " + dpi +
           "]>>setpagedevice\"\n*CloseUI: *Resolution\n";
}

// cupsd with its configuration, queues, spool and logs in a folder; stopped
// when it goes, and ended with the test's process however that ends.
class OwnCupsServer {
public:
    explicit OwnCupsServer(fs::path root) : root_(std::move(root)) {}
    OwnCupsServer(const OwnCupsServer&) = delete;
    OwnCupsServer& operator=(const OwnCupsServer&) = delete;

    fs::path Socket() const { return root_ / "cups.sock"; }

    // The queues (the first is the server's default), then the daemon; true
    // once its socket takes connections.
    bool Start(const fs::path& cupsd, const std::vector<Queue>& queues, std::string& why)
    {
        if (Socket().native().size() >= sizeof(sockaddr_un{}.sun_path)) {
            why = "the socket's path is too long: " + Socket().string();
            return false;
        }
        Configure(queues);
        const fs::path log = root_ / "cupsd.log";
        const std::string conf = (root_ / "cupsd.conf").string(), files = (root_ / "cups-files.conf").string();
        if (!server_.Start({cupsd.string(), "-f", "-c", conf, "-s", files},
                           {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C"}, log)) {
            why = std::string("fork: ") + std::strerror(errno);
            return false;
        }
        for (auto waited = 0ms; waited < kStartWait; waited += 20ms) {
            if (server_.EndsWithin()) {
                why = "cupsd ended at its start:\n" + FileText(log) + FileText(root_ / "error_log");
                return false;
            }
            if (Accepts(Socket()))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        why = "cupsd took no connection in 10 s:\n" + FileText(log) + FileText(root_ / "error_log");
        return false;
    }

    // The documents spooled so far.
    std::vector<fs::path> Spooled() const
    {
        std::vector<fs::path> documents;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root_ / "spool", ec))
            if (entry.is_regular_file() && entry.path().filename().string().starts_with("d"))
                documents.push_back(entry.path());
        return documents;
    }

private:
    void Configure(const std::vector<Queue>& queues)
    {
        const std::string root = root_.string();
        for (const char* folder : {"conf/ppd", "spool/tmp", "cache", "state", "out"})
            fs::create_directories(root_ / folder);
        // Only the socket: no network port, nothing announced, no password.
        WriteText(root_ / "cupsd.conf", "Listen " + Socket().string() +
                                            "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                            "PreserveJobFiles Yes\n<Location />\n  Order allow,deny\n  Allow all\n"
                                            "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                            "  </Limit>\n</Policy>\n");
        WriteText(root_ / "cups-files.conf", "ServerRoot " + root + "/conf\nRequestRoot " + root +
                                                 "/spool\nTempDir " + root + "/spool/tmp\nCacheDir " + root +
                                                 "/cache\nStateDir " + root + "/state\nErrorLog " + root +
                                                 "/error_log\nAccessLog " + root + "/access_log\nPageLog " + root +
                                                 "/page_log\nFileDevice Yes\nSystemGroup root\n");
        std::string printers;
        for (const Queue& queue : queues) {
            const char* kind = printers.empty() ? "DefaultPrinter" : "Printer";
            printers += std::string("<") + kind + " " + queue.name + ">\nDeviceURI file://" + root + "/out/" +
                        queue.name + ".out\nState Idle\nAccepting Yes\n</" + kind + ">\n";
            WriteText(root_ / "conf" / "ppd" / (std::string(queue.name) + ".ppd"), PhotoPpd(queue));
        }
        WriteText(root_ / "conf" / "printers.conf", printers);
    }

    fs::path root_;
    ChildProcess server_;
};

// A socket that takes connections into its queue: with nobody to accept
// and read them, a server that never answers. Loopback only, gone with the
// test.
class ListeningSocket {
public:
    explicit ListeningSocket(const fs::path& socketPath, int flags = 0)
    {
        fs::create_directories(socketPath.parent_path());
        fd_ = socket(AF_UNIX, SOCK_STREAM | flags, 0);
        const sockaddr_un address = SocketAddress(socketPath);
        listening_ = fd_ >= 0 && bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, 16) == 0;
    }
    ~ListeningSocket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool Listening() const { return listening_; }
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

// A go-between on a socket of its own in front of a server: what the
// server sends goes back at once, what the client sends goes on at most
// bytesPerSecond (a request of a few kilobytes at once): a printing service
// that answers every request and takes a document in slowly. Loopback
// only, gone with the test.
class SlowIntake {
public:
    SlowIntake(const fs::path& socketPath, fs::path serverPath, size_t bytesPerSecond)
        : socket_(socketPath, SOCK_NONBLOCK), server_(std::move(serverPath)), rate_(bytesPerSecond)
    {
        if (socket_.Listening())
            thread_ = std::thread([this] { Run(); });
    }
    ~SlowIntake()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        for (const Pair& p : pairs_)
            close(p.client), close(p.server);
    }
    SlowIntake(const SlowIntake&) = delete;
    SlowIntake& operator=(const SlowIntake&) = delete;
    bool Listening() const { return socket_.Listening(); }

private:
    struct Pair {
        int client, server;
    };
    static constexpr size_t kAtOnce = size_t{16} << 10;

    static bool WriteAll(int fd, const char* bytes, ssize_t n)
    {
        while (n > 0) {
            const ssize_t put = write(fd, bytes, static_cast<size_t>(n));
            if (put <= 0)
                return false;
            bytes += put, n -= put;
        }
        return true;
    }
    // Moves up to `most` bytes from one side to the other; false once
    // either side is gone.
    static bool Move(int from, int to, size_t most, size_t& moved)
    {
        char bytes[kAtOnce];
        const ssize_t got = read(from, bytes, std::min(most, sizeof bytes));
        moved = got > 0 ? static_cast<size_t>(got) : 0;
        return got > 0 && WriteAll(to, bytes, got);
    }
    void Run()
    {
        using Clock = std::chrono::steady_clock;
        double allowance = kAtOnce;
        auto last = Clock::now();
        while (!stop_) {
            const auto now = Clock::now();
            allowance = std::min<double>(kAtOnce, allowance + static_cast<double>(rate_) *
                                                                  std::chrono::duration<double>(now - last).count());
            last = now;
            std::vector<pollfd> polled = {{socket_.Fd(), POLLIN, 0}};
            for (const Pair& p : pairs_) {
                polled.push_back({p.server, POLLIN, 0});
                polled.push_back({p.client, static_cast<short>(allowance >= 1 ? POLLIN : 0), 0});
            }
            if (poll(polled.data(), polled.size(), 10) <= 0)
                continue;
            for (size_t i = 0; i < pairs_.size(); ++i) {
                const Pair p = pairs_[i];
                size_t moved = 0;
                bool open = true;
                if ((polled[1 + 2 * i].revents & (POLLIN | POLLHUP)) != 0)
                    open = Move(p.server, p.client, kAtOnce, moved);
                if (open && allowance >= 1 && (polled[2 + 2 * i].revents & (POLLIN | POLLHUP)) != 0) {
                    open = Move(p.client, p.server, static_cast<size_t>(allowance), moved);
                    allowance -= static_cast<double>(moved);
                }
                if (!open) {
                    close(p.client), close(p.server);
                    pairs_[i].client = pairs_[i].server = -1;
                }
            }
            std::erase_if(pairs_, [](const Pair& p) { return p.client < 0; });
            if ((polled[0].revents & POLLIN) != 0)
                Accept();
        }
    }
    void Accept()
    {
        const int client = accept(socket_.Fd(), nullptr, nullptr);
        if (client < 0)
            return;
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = SocketAddress(server_);
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            if (server >= 0)
                close(server);
            return;
        }
        pairs_.push_back({client, server});
    }

    ListeningSocket socket_;  // where the client connects
    fs::path server_;
    size_t rate_;
    std::vector<Pair> pairs_;  // the go-between's thread alone
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// An environment variable taken away for one test, put back after it.
class ScopedUnset {
public:
    explicit ScopedUnset(const char* name) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        unsetenv(name);
    }
    ~ScopedUnset()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The game's side: a headless platform whose printer is the CUPS printer,
// a print version (150 x 120, no pixel white) at entry 0 of its pack and
// one of noise at entry kNoisyPrint (900 x 720, the photo's size at 300
// pixels an inch: some 2 MB as PNG, which does not pack it), and the client
// pointed at the test's server and at no file of the user's or the
// machine's.
constexpr int32_t kNoisyPrint = 1;

class CupsPrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint8_t> rgb;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 150; ++x)
                rgb.insert(rgb.end(), {static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 2), 90});
        std::vector<uint8_t> noise(size_t{900} * 720 * 3);
        std::mt19937 random(56);
        std::generate(noise.begin(), noise.end(), [&random] { return static_cast<uint8_t>(random() % 250); });
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(
            folders.Root() / "data" / "prints.dat",
            DataBuilder::BuildPack({DataBuilder::BuildBmp24(150, 120, rgb), DataBuilder::BuildBmp24(900, 720, noise)}),
            error))
            << error;
        backend.SetPrinter(Platform::CreateCupsPrinter());
        savedPlatform_ = gPlatform;
        savedPack_ = gInterjPack;
        gPlatform = &backend;
        ASSERT_EQ(prints_.Open("prints.dat", 4 << 20, 0), 1);
        gInterjPack = &prints_;
    }
    void TearDown() override
    {
        gInterjPack = savedPack_;
        gPlatform = savedPlatform_;
    }
    // The server with the queues, started (the test's own, or one of its
    // folder); the test is skipped when cupsd is not installed.
    void StartServer(const std::vector<Queue>& queues) { StartServer(server, queues); }
    void StartServer(OwnCupsServer& which, const std::vector<Queue>& queues)
    {
        const fs::path cupsd = TestSupport::InstalledProgram("cupsd");
        if (cupsd.empty())
            GTEST_SKIP() << "cupsd is not installed (Debian's cups-daemon; ./build.sh test installs it)";
        std::string why;
        ASSERT_TRUE(which.Start(cupsd, queues, why)) << why;
    }
    bool Started() const { return !IsSkipped() && !HasFatalFailure(); }
    // A server of one A4 queue at 300 pixels an inch behind a go-between
    // on the test's socket that takes documents in at bytesPerSecond.
    void StartBehindSlowIntake(size_t bytesPerSecond)
    {
        behind.emplace(folders.Root() / "behind");
        StartServer(*behind, {{"photo-a4", "A4", 300}});
        if (!Started())
            return;
        intake_.emplace(server.Socket(), behind->Socket(), bytesPerSecond);
        ASSERT_TRUE(intake_->Listening());
    }
    // The user's options file of CUPS (lpoptions).
    void WriteUserOptions(const std::string& text) { WriteText(folders.Root() / "home" / ".cups" / "lpoptions", text); }

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    OwnCupsServer server{folders.Root() / "cups"};
    const TestSupport::ScopedEnv cupsServer{"CUPS_SERVER", (folders.Root() / "cups" / "cups.sock").string()};
    const TestSupport::ScopedEnv clientRoot{"CUPS_SERVERROOT", (folders.Root() / "client").string()};
    const TestSupport::ScopedEnv home{"HOME", (folders.Root() / "home").string()};
    const ScopedUnset lpdest{"LPDEST"};
    const ScopedUnset printer{"PRINTER"};

    std::optional<OwnCupsServer> behind;

private:
    std::optional<SlowIntake> intake_;
    ARCHIVEOBJ prints_;
    Platform::Backend* savedPlatform_ = nullptr;
    ARCHIVEOBJ* savedPack_ = nullptr;
};

struct PageCase {
    const char* name;
    std::vector<Queue> queues;  // the first is the server's default
    const char* userOptions;    // the user's lpoptions, or none
    int width, height;          // the page in pixels at 300 an inch
    int left, top;              // the photo's place on it
};

// Named by its name where a test's parameter is shown.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class CupsPageTest : public CupsPrintTest, public testing::WithParamInterface<PageCase> {};

TEST_P(CupsPageTest, ThePhotoLiesThreeInchesByTwoPointFourAtThePrintableAreasCorner)
{
    const PageCase& c = GetParam();
    if (c.userOptions != nullptr)
        WriteUserOptions(c.userOptions);
    StartServer(c.queues);
    if (!Started())
        return;
    std::string why;
    ASSERT_TRUE(PrintAlbumPhoto(0, why)) << why;
    const std::vector<fs::path> spooled = server.Spooled();
    ASSERT_EQ(spooled.size(), 1u);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(spooled[0], w, h);
    ASSERT_FALSE(rgb.empty()) << spooled[0] << " is no PNG";
    png_uint_32 x = 0, y = 0;
    TestSupport::ReadPngResolution(spooled[0], x, y);
    // 300 pixels an inch, whatever the printer's own: 11,811 a metre.
    EXPECT_EQ(x, 11811u);
    EXPECT_EQ(y, 11811u);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(TestSupport::InkedBox(rgb, w, h), (std::array<int, 4>{c.left, c.top, 900, 720}));
}

// A4 is 595 x 842 points in the PPD (209.9 x 297.0 mm), Letter 8.5 x 11
// inches; margins of a quarter inch are 75 pixels, of half an inch 150.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CupsPageTest,
    testing::Values(PageCase{"A4At1200", {{"photo-a4", "A4", 1200}, {"photo-letter", "Letter", 600}}, nullptr, 2479,
                             3508, 150, 75},
                    PageCase{"LetterAt600", {{"photo-letter", "Letter", 600}, {"photo-a4", "A4", 1200}}, nullptr, 2550,
                             3300, 75, 150},
                    PageCase{"LetterQueueTheUserSetToA4", {{"photo-letter", "Letter", 300}},
                             "Dest photo-letter media=A4\n", 2479, 3508, 150, 75}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CupsPrintTest, AServerWithoutAQueueHasNoPrinterSetUp)
{
    StartServer({});
    if (!Started())
        return;
    std::string why;
    EXPECT_FALSE(PrintAlbumPhoto(0, why));
    EXPECT_EQ(why, kNoPrinterMessage);
    EXPECT_TRUE(server.Spooled().empty());
}

TEST_F(CupsPrintTest, AServerThatIsNotThereIsAPrintingServiceThatCannotBeReached)
{
    // Nothing listens on the socket: the answer comes at once.
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(PrintAlbumPhoto(0, why));
    EXPECT_EQ(why, kNoPrintServiceMessage);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// The documented bounds of a call to the printing service and of a whole
// print, and what a test allows beyond one for the machine's load (a
// loaded machine wakes a waiting thread within milliseconds): less than
// the second past a call's bound at which the printer gives up a worker
// stuck where its bound does not reach.
constexpr auto kServiceBound = 5s;
constexpr auto kPrintBound = std::chrono::seconds(Platform::kServicePrintSeconds);
constexpr auto kBoundSlack = 500ms;
// The printer counts its bounds in whole milliseconds.
constexpr auto kClockGrain = 10ms;

// The CUPS printer with the game's side of a print drawn out and timed: a
// composing that takes `composing` longer than the game's own, and the
// time from the page's coming back to the window's first answer in the
// print's wait, within which lies the game's own work (composing and
// encoding the page).
class GameSidePrinter final : public Platform::Printer {
public:
    using Clock = std::chrono::steady_clock;
    GameSidePrinter(std::chrono::milliseconds composing, Platform::WindowAnswer answer)
        : composing_(composing), cups_(Platform::CreateCupsPrinter([this, answer = std::move(answer)] {
              if (pageCame_ && !firstAnswer_)
                  firstAnswer_ = Clock::now();
              return answer();
          }))
    {
    }
    bool GetPage(Platform::PageGeometry& page, std::string& error) override
    {
        const bool ok = cups_->GetPage(page, error);
        pageCame_ = Clock::now();
        return ok;
    }
    bool PrintPage(const std::string& title, const Platform::PageGeometry& page, std::span<const uint8_t> rgb,
                   std::string& error) override
    {
        std::this_thread::sleep_for(composing_);
        return cups_->PrintPage(title, page, rgb, error);
    }
    std::optional<Clock::duration> GameSide() const
    {
        if (!pageCame_ || !firstAnswer_)
            return std::nullopt;
        return *firstAnswer_ - *pageCame_;
    }

private:
    std::chrono::milliseconds composing_;
    std::unique_ptr<Platform::Printer> cups_;
    std::optional<Clock::time_point> pageCame_, firstAnswer_;
};

// The game's own work is no wait on the service: a page whose composing
// takes longer than the whole print's bound still prints on a server that
// takes its document (some 2 MB) in at 1 MB a second, well within the
// bound, but long enough that a bound already spent would give it up.
TEST_F(CupsPrintTest, APageComposedForLongerThanTheBoundPrintsOnAServerWithinIt)
{
    backend.SetPrinter(std::make_unique<GameSidePrinter>(kPrintBound, [] { return true; }));
    StartBehindSlowIntake(size_t{1} << 20);
    if (!Started())
        return;
    std::string why;
    EXPECT_TRUE(PrintAlbumPhoto(kNoisyPrint, why)) << why;
    EXPECT_EQ(behind->Spooled().size(), 1u);
}

// While the print waits, the window is kept answering: the printer asks
// again and again whether it was closed.
TEST_F(CupsPrintTest, AServerThatNeverAnswersCannotBeReachedWithinTheBound)
{
    int answered = 0;
    backend.SetPrinter(Platform::CreateCupsPrinter([&answered] {
        ++answered;
        return true;
    }));
    const ListeningSocket silent(server.Socket());
    ASSERT_TRUE(silent.Listening());
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(PrintAlbumPhoto(0, why));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(why, kNoPrintServiceMessage);
    EXPECT_GE(waited, kServiceBound - kClockGrain);
    EXPECT_LT(waited, kServiceBound + kBoundSlack);
    EXPECT_GT(answered, 1);
}

// A server that answers every request but takes the document in at 64 KB a
// second, each piece in about a second (far within a call's bound): the
// whole print, some 2 MB, is given up once it has waited on the service for
// its own bound (the game's side of it not counted) and told as a printing
// service too slow, the window answering all along.
TEST_F(CupsPrintTest, AServerThatTakesThePrintInSlowlyIsGivenUpAtTheWholePrintsBound)
{
    int answered = 0;
    auto printer = std::make_unique<GameSidePrinter>(0ms, [&answered] {
        ++answered;
        return true;
    });
    const GameSidePrinter& side = *printer;
    backend.SetPrinter(std::move(printer));
    StartBehindSlowIntake(size_t{64} << 10);
    if (!Started())
        return;
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(PrintAlbumPhoto(kNoisyPrint, why));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(why, kSlowPrintServiceMessage);
    const auto gameSide = side.GameSide();
    ASSERT_TRUE(gameSide.has_value());
    EXPECT_GE(waited, kPrintBound - kClockGrain);
    EXPECT_LT(waited - *gameSide, kPrintBound + kBoundSlack);
    EXPECT_GT(answered, 1);
}

// The window closed while the print waits: the print is given up at once,
// not at the bound.
TEST_F(CupsPrintTest, ClosingTheWindowGivesUpAPrintThatWaits)
{
    int answered = 0;
    backend.SetPrinter(Platform::CreateCupsPrinter([&answered] { return ++answered < 3; }));
    const ListeningSocket silent(server.Socket());
    ASSERT_TRUE(silent.Listening());
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(PrintAlbumPhoto(0, why));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kServiceBound / 2);
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(why.rfind(kPrintFailedMessage, 0), 0u) << why;
}

} // namespace CupsPrintTestFile
