// soak: plays seeded games of four computer seats headless to their ending,
// each in a process of its own, several at once, and says in one table what
// happened. usage:
//   soak [-n N] [-j J] [--seed S] [--days D] [--out DIR] [--sanitize-build]
//        [--program PATH] [--stall CPU-SECONDS] [--hang-frames N] [--hash-every F]
// (--program another build of the game, --stall the CPU seconds without a
// new turn's report after which a game is killed as hung, --hang-frames the
// game's own bound of frames without a new turn, --hash-every the frames
// between two frame hashes, 0 for none).
// Game i has the seed S + i: it picks the heroine, the wall clock (the
// game's generator and its start date) and the round whose automatic save
// is loaded and saved again in a fresh process. A game that crashes, hangs
// or breaks an invariant is played again for its last frames, and the
// command that replays it is printed. The exit status is 0 when every game
// came to its ending and back to the title with nothing found.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "GameSupport/PlayCounters.h"
#include "Shell/ProgressFile.h"
#include "Shell/SoakReport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBoys = 4;
constexpr int kHeroines = 4;
constexpr int kTowns = 3;
constexpr int kExitInvariant = 3;
constexpr const char* kUserFolder = "tavrin-vyn-orla-2";
constexpr const char* kKeptSave = "kept-round.dat";

struct OPTIONS {
    int games = 100;
    int jobs = 1;
    uint64_t seed = 1;
    int days = 0;  // 0 the whole year
    fs::path out = "soak-out";
    bool sanitize = false;
    fs::path program;
    double stallCpu = 120.0;  // CPU seconds without progress
    uint64_t hangFrames = 0;  // 0: the game's own bound
    uint64_t hashEvery = 30;  // 0: no frame hashes
};

using Report = std::map<std::string, std::string>;

struct GAME {
    uint64_t seed = 0;
    int heroine = 0;
    int board = 0;  // the board file the game is to be played on
    int keepRound = 1;
    int64_t wallSeconds = 0;
    fs::path dir;
    pid_t pid = -1;
    std::string status;  // ended, crash, hang, invariant, not ended, exit N
    std::string detail;
    double cpu = 0.0;
    Report report;
    std::string resave;   // equal, differs, refused, not checked (...)
    bool failed = false;
    // The watch of a running game.
    double lastCpu = 0.0;
    double progressCpu = 0.0;
    std::chrono::steady_clock::time_point progressWall;
    std::string lastProgress;
};

// A stable mix of the seed, so that neighbouring seeds choose apart.
uint64_t Mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

Report ReadReport(const fs::path& path)
{
    Report r;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            r[line.substr(0, eq)] = line.substr(eq + 1);
    return r;
}

int64_t Number(const Report& r, const std::string& key, int64_t otherwise = 0)
{
    const auto it = r.find(key);
    if (it == r.end() || it->second.empty())
        return otherwise;
    return std::strtoll(it->second.c_str(), nullptr, 10);
}

std::vector<int64_t> Numbers(const Report& r, const std::string& key, size_t count)
{
    std::vector<int64_t> out(count, 0);
    const auto it = r.find(key);
    if (it == r.end())
        return out;
    std::istringstream in(it->second);
    std::string item;
    for (size_t i = 0; i < count && std::getline(in, item, ','); ++i)
        out[i] = std::strtoll(item.c_str(), nullptr, 10);
    return out;
}

// The heroine's choice as the front end keys it: the screen opens on the
// third (of four, the fourth unlocked by the progress file the soak
// writes); Next steps on, Previous back, the focus starts on OK.
std::vector<std::string> HeroineKeys(int heroine)
{
    switch (heroine) {
    case 0: return {"204 key 0xCB", "206 key 0xD3", "213 key 0xD3", "217 key 0xCD"};  // Next twice
    case 1: return {"204 key 0xCD", "206 key 0xD3", "217 key 0xCB"};                  // Previous
    case 3: return {"204 key 0xCB", "206 key 0xD3", "217 key 0xCD"};                  // Next
    default: return {};
    }
}

// The board choice as the front end keys it: it opens on board file 0;
// Right shows board 1, Left board 2, before the script's confirm (tick 250).
std::vector<std::string> BoardKeys(int board)
{
    switch (board) {
    case 1: return {"240 key 0xCD"};
    case 2: return {"240 key 0xCB"};
    default: return {};
    }
}

// The autoplay script, the heroine's keys before its OK (tick 220), the
// board's before its confirm, F11
// held over seat 0's first turn (the heroine's first walk, which the seed
// chooses, may bring his menu later than the script's own F11), and seat
// 0's mouse buttons held now and then from the board on: the ending's
// pictures and its credits wait for a button, and a first turn of seat 0
// that the script's clicks miss is answered too, by button 1, by a push
// to the right and button 1 (the second answer), and by button 2 in turn.
std::string GameScript(const std::string& autoplay, const GAME& game, uint64_t lastTick)
{
    std::string s = autoplay;
    s += "# The soak: heroine " + std::to_string(game.heroine) + "\n";
    for (const std::string& line : HeroineKeys(game.heroine))
        s += line + "\n";
    s += "# The soak: board " + std::to_string(game.board) + "\n";
    for (const std::string& line : BoardKeys(game.board))
        s += line + "\n";
    s += "632 keydown 0x57\n3000 keyup 0x57\n";
    s += "# A button held now and then.\n";
    for (uint64_t t = 1000, n = 0; t < lastTick; t += 150, ++n) {
        const char* button = n % 3 == 2 ? "right" : "left";
        if (n % 3 == 1)
            s += std::to_string(t - 5) + " mousemove 60 0\n";
        s += std::to_string(t) + " mousedown " + button + "\n" + std::to_string(t + 10) + " mouseup " + button + "\n";
    }
    return s;
}

// Turning the calendar back (tool kind 27) gives a game at most two months
// more; a game still playing is no hang, so the bound leaves ample room.
uint64_t TickLimit(int days)
{
    const int d = days > 0 ? days : 365;
    return 6000 + 3000 * 10 * static_cast<uint64_t>(d);
}

// The progress file with the fourth heroine unlocked, so she can be chosen.
void WriteUnlockedProgress(const fs::path& userFolder)
{
    std::string bytes(kProgressBytes, '\0');
    bytes[kProgressUnlocked] = 1;
    WriteFile(userFolder / kProgressFileName, bytes);
}

std::vector<std::pair<std::string, std::string>> GameEnvironment(const OPTIONS& o, const GAME& g)
{
    std::vector<std::pair<std::string, std::string>> env = {
        {"TVO_BACKEND", "headless"},
        {"XDG_RUNTIME_DIR", (g.dir / "run").string()},
        {"XDG_DATA_HOME", (g.dir / "share").string()},
        {"XDG_CACHE_HOME", (g.dir / "cache").string()},
        {"TVO_SCRIPT", (g.dir / "script.txt").string()},
        {"TVO_WALL_SECONDS", std::to_string(g.wallSeconds)},
        {"TVO_TICK_LIMIT", std::to_string(TickLimit(o.days))},
        {"TVO_CHECK", "1"},
        {"TVO_SOAK_REPORT", (g.dir / "report.txt").string()},
        {"TVO_KEEP_SAVE_ROUND", std::to_string(g.keepRound)},
        {"TVO_SOUNDLOG", (g.dir / "sound.log").string()},
    };
    if (o.hashEvery > 0) {
        env.emplace_back("TVO_FRAME_HASHES", (g.dir / "hashes.txt").string());
        env.emplace_back("TVO_FRAME_EVERY", std::to_string(o.hashEvery));
    }
    if (o.days > 0)
        env.emplace_back("TVO_DAYS", std::to_string(o.days));
    if (o.hangFrames > 0)
        env.emplace_back("TVO_HANG_FRAMES", std::to_string(o.hangFrames));
    return env;
}

// Starts the program with the environment added, its output to files of
// the game's folder; it dies with the soak.
pid_t Start(const fs::path& program, const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env, const fs::path& dir, const char* logName)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (const auto& [name, value] : env)
        setenv(name.c_str(), value.c_str(), 1);
    const std::string out = (dir / (std::string(logName) + ".out")).string();
    const std::string err = (dir / (std::string(logName) + ".err")).string();
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || chdir(dir.c_str()) != 0)
        _exit(127);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(name.c_str(), argv.data());
    _exit(127);
}

// The CPU seconds a running process has used so far.
double ProcessCpu(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14)
            utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15)
            stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string Progress(const GAME& g)
{
    struct stat st {};
    if (stat((g.dir / "report.txt").c_str(), &st) != 0)
        return "";
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

std::string FirstLineWith(const fs::path& file, const std::string& start)
{
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

std::string LastLine(const fs::path& file)
{
    std::istringstream in(ReadFile(file));
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            last = line;
    return last;
}

// Runs a process to its end (resave and replay), killed after the CPU
// bound; its exit status, or 128 + the signal.
int RunToEnd(const fs::path& program, const std::vector<std::string>& args,
             const std::vector<std::pair<std::string, std::string>>& env, const fs::path& dir, const char* logName,
             double cpuBound)
{
    const pid_t pid = Start(program, args, env, dir, logName);
    const auto begin = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (ProcessCpu(pid) > cpuBound || wall > 10.0 * cpuBound)
            kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Quote(const std::string& s)
{
    if (s.find_first_of(" '\"$\\") == std::string::npos)
        return s;
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The load of the kept round's save in a fresh process, saved again at
// once: the two files must be byte-equal.
void CheckResave(const OPTIONS& o, GAME& g)
{
    const fs::path kept = g.dir / "share" / kUserFolder / kKeptSave;
    if (!fs::exists(kept)) {
        g.resave = "not checked (no kept save: the program keeps none)";
        return;
    }
    const fs::path fresh = g.dir / "resave";
    fs::create_directories(fresh / "run");
    fs::permissions(fresh / "run", fs::perms::owner_all);
    const fs::path again = g.dir / "resaved.dat";
    fs::remove(again);
    const std::vector<std::pair<std::string, std::string>> env = {
        {"TVO_BACKEND", "headless"},
        {"XDG_RUNTIME_DIR", (fresh / "run").string()},
        {"XDG_DATA_HOME", (fresh / "share").string()},
        {"XDG_CACHE_HOME", (fresh / "cache").string()},
        {"TVO_TICK_LIMIT", "300"},
    };
    const int rc = RunToEnd(o.program, {"--resave", kept.string(), again.string()}, env, fresh, "resave", 60.0);
    if (rc == 0 && !fs::exists(again)) {
        g.resave = "not checked (the program has no --resave)";
        return;
    }
    if (rc != 0) {
        g.resave = "refused (" + std::to_string(rc) + "): " + LastLine(fresh / "resave.err");
        g.failed = true;
        return;
    }
    if (ReadFile(kept) != ReadFile(again)) {
        g.resave = "differs";
        g.failed = true;
        return;
    }
    g.resave = "equal";
}

// The failing game's replay: the same game in fresh folders of its own,
// every fifth frame from fromFrame on kept as PNG in the game's "frames".
std::vector<std::pair<std::string, std::string>> ReplayEnvironment(const OPTIONS& o, const GAME& g, uint64_t fromFrame)
{
    std::vector<std::pair<std::string, std::string>> env;
    const fs::path replay = g.dir / "replay";
    for (auto [name, value] : GameEnvironment(o, g)) {
        if (name == "TVO_FRAME_HASHES" || name == "TVO_SOUNDLOG" || name == "TVO_FRAME_EVERY")
            continue;
        if (name == "XDG_RUNTIME_DIR" || name == "XDG_DATA_HOME" || name == "XDG_CACHE_HOME" ||
            name == "TVO_SOAK_REPORT")
            value = (replay / fs::path(value).filename()).string();
        env.emplace_back(name, value);
    }
    env.emplace_back("TVO_FRAME_EVERY", "5");
    env.emplace_back("TVO_FRAMES", (g.dir / "frames").string());
    env.emplace_back("TVO_FRAME_FROM", std::to_string(fromFrame));
    return env;
}

// Played again for its last frames (every fifth of the last 300 before it
// failed), and the command that does so printed.
void KeepLastFrames(const OPTIONS& o, GAME& g)
{
    // The last frame hashed, or without hashes the last frame the game's
    // report counted.
    std::string last = LastLine(g.dir / "hashes.txt");
    if (last.empty())
        last = ReadReport(g.dir / "report.txt")["frames"];
    const uint64_t failFrame = last.empty() ? 0 : std::strtoull(last.c_str(), nullptr, 10);
    const uint64_t from = failFrame > 300 ? failFrame - 300 : 1;
    const auto env = ReplayEnvironment(o, g, from);
    const fs::path replay = g.dir / "replay";
    std::string cmd = "rm -rf " + Quote(replay.string()) + " " + Quote((g.dir / "frames").string()) +
                      " && mkdir -p " + Quote((replay / "run").string()) + " " + Quote((g.dir / "frames").string()) +
                      " " + Quote((replay / "share" / kUserFolder).string()) + " && chmod 700 " +
                      Quote((replay / "run").string()) + " && cp " + Quote((g.dir / kProgressFileName).string()) + " " +
                      Quote((replay / "share" / kUserFolder).string()) + " &&";
    for (const auto& [name, value] : env)
        cmd += " " + name + "=" + Quote(value);
    if (o.sanitize)
        cmd += " ASAN_OPTIONS=detect_leaks=1:abort_on_error=1";
    cmd += " " + Quote(o.program.string());
    WriteFile(g.dir / "replay.sh", "#!/bin/sh\n" + cmd + "\n");
    fs::permissions(g.dir / "replay.sh", fs::perms::owner_all, fs::perm_options::add);
    std::printf("seed %llu: %s%s%s\n  replay: %s\n", static_cast<unsigned long long>(g.seed), g.status.c_str(),
                g.detail.empty() ? "" : ": ", g.detail.c_str(), cmd.c_str());
    std::fflush(stdout);
    fs::remove_all(replay);
    fs::remove_all(g.dir / "frames");
    fs::create_directories(replay / "run");
    fs::permissions(replay / "run", fs::perms::owner_all);
    fs::create_directories(g.dir / "frames");
    fs::create_directories(replay / "share" / kUserFolder);
    WriteUnlockedProgress(replay / "share" / kUserFolder);
    // Failing again is what it is for; a replay that stalls is ended too.
    RunToEnd(o.program, {}, env, replay, "replay", std::max(o.stallCpu, 2.0 * g.cpu) + o.stallCpu);
}

void Classify(const OPTIONS& o, GAME& g, int status, const rusage& usage)
{
    g.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    g.report = ReadReport(g.dir / "report.txt");
    const fs::path err = g.dir / "game.err";
    if (g.status == "hang") {
        // Killed by the soak: no progress within the CPU bound.
    } else if (WIFSIGNALED(status)) {
        g.status = "crash";
        g.detail = std::string("signal ") + strsignal(WTERMSIG(status));
        const std::string sanitizer = FirstLineWith(err, "==");
        if (!sanitizer.empty())
            g.detail += ", " + sanitizer;
    } else if (WEXITSTATUS(status) == kExitInvariant) {
        g.status = "invariant";
        g.detail = FirstLineWith(err, "invariant broken: ");
    } else if (WEXITSTATUS(status) == kExitHang) {
        g.status = "hang";
        g.detail = FirstLineWith(err, "hang: ");
    } else if (WEXITSTATUS(status) != 0) {
        g.status = "exit " + std::to_string(WEXITSTATUS(status));
        g.detail = LastLine(err);
    } else if (Number(g.report, "ended") != 1 || Number(g.report, "title") != 1) {
        g.status = "not ended";
        g.detail = Number(g.report, "started") != 1 ? "no game began" : "no ending and title within the ticks";
    } else if (Number(g.report, "computer_seats") != kBoys) {
        // Seat 0 was never given to the computer.
        g.status = "not four computer seats";
        g.detail = std::to_string(Number(g.report, "computer_seats")) + " computer seats at the ending";
    } else if (Number(g.report, "heroine", -1) != g.heroine) {
        // The script's keys missed the heroine's choice.
        g.status = "wrong heroine";
        g.detail = "heroine " + std::to_string(Number(g.report, "heroine", -1)) + " was courted";
    } else {
        g.status = "ended";
    }
    if (g.status != "ended") {
        // Its replay comes when every game is done, so that it holds up none.
        g.failed = true;
        if (g.resave.empty())
            g.resave = "not checked (the game failed)";
        return;
    }
    CheckResave(o, g);
}

void Prepare(const OPTIONS& o, GAME& g, const std::string& autoplay)
{
    g.heroine = static_cast<int>(Mix(g.seed) % kHeroines);
    // The towns in turn.
    g.board = static_cast<int>(g.seed % kTowns);
    // A round before the last, whose save comes before the ending.
    const int rounds = std::max(1, (o.days > 0 ? o.days : 365) - 1);
    g.keepRound = 1 + static_cast<int>(Mix(g.seed ^ 0x5eed) % static_cast<uint64_t>(rounds));
    // Start dates spread over the years around 2024 (a leap year among them).
    g.wallSeconds = 1'700'000'000 + static_cast<int64_t>(Mix(g.seed ^ 0xda7e) % (4ull * 365 * 86400));
    g.dir = o.out / ("seed-" + std::to_string(g.seed));
    fs::remove_all(g.dir);
    fs::create_directories(g.dir / "run");
    fs::permissions(g.dir / "run", fs::perms::owner_all);
    fs::create_directories(g.dir / "share" / kUserFolder);
    WriteUnlockedProgress(g.dir / "share" / kUserFolder);
    WriteUnlockedProgress(g.dir);  // for the replay
    WriteFile(g.dir / "script.txt", GameScript(autoplay, g, TickLimit(o.days)));
}

// --- The table ---

std::string Csv(const std::vector<std::string>& cells)
{
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        std::string c = cells[i];
        if (c.find_first_of(",\"") != std::string::npos) {
            std::string q = "\"";
            for (char ch : c)
                q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            c = q + "\"";
        }
        line += (i > 0 ? "," : "") + c;
    }
    return line + "\n";
}

std::string Join(const std::vector<int64_t>& v, const char* sep)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
        s += (i > 0 ? sep : "") + std::to_string(v[i]);
    return s;
}

void WriteTables(const OPTIONS& o, const std::vector<GAME>& games, double wallSeconds)
{
    std::vector<std::string> head = {"seed", "heroine", "board", "status", "detail", "days", "ended", "winner_boy"};
    for (int s = 0; s < kBoys; ++s) {
        head.push_back("lots" + std::to_string(s));
        head.push_back("houses" + std::to_string(s));
    }
    for (const char* h : {"money_min", "money_max", "weekends", "contests", "contests_won", "turns", "frames"})
        head.push_back(h);
    for (int k = 0; k < kCountedToolKinds; ++k)
        head.push_back("tool" + std::to_string(k));
    for (int k = 0; k < kCountedEventNumbers; ++k)
        head.push_back("event" + std::to_string(k));
    for (int k = 0; k < kCountedMiniGames; ++k) {
        head.push_back("minigame" + std::to_string(k));
        head.push_back("minigame" + std::to_string(k) + "_low");
        head.push_back("minigame" + std::to_string(k) + "_high");
    }
    head.push_back("resave");
    head.push_back("cpu_s");
    std::string csv = Csv(head);

    // The totals.
    int ended = 0, crashes = 0, hangs = 0, invariants = 0, others = 0, resaveEqual = 0, resaveBad = 0;
    int64_t days = 0, weekends = 0, contests = 0, contestsWon = 0, moneyLow = 0, moneyHigh = 0;
    bool moneySeen = false;
    std::vector<int64_t> byBoy(kBoys + 1, 0);                        // the last: nobody
    std::vector<std::vector<int64_t>> byHeroine(kHeroines, std::vector<int64_t>(kBoys + 2, 0));  // games, boys, none
    std::vector<std::vector<int64_t>> byBoard(kTowns, std::vector<int64_t>(3, 0));  // games, ended, longest days
    // The lots the seats own at a game's end, by board: all games, the
    // fewest and the most of one game.
    std::vector<std::vector<int64_t>> boardLots(kTowns, std::vector<int64_t>(3, 0));
    std::vector<int64_t> lots(kBoys, 0), houses(kBoys, 0);
    std::vector<int64_t> tools(kCountedToolKinds, 0), events(kCountedEventNumbers, 0), minis(kCountedMiniGames, 0);
    std::vector<int64_t> miniLow(kCountedMiniGames, 0), miniHigh(kCountedMiniGames, 0);
    std::vector<bool> miniSeen(kCountedMiniGames, false);
    double cpu = 0.0, cpuMost = 0.0;
    std::map<std::string, int> unchecked;

    std::printf("\n%-12s %-7s %-5s %-10s %5s %6s %-23s %-23s %-9s %s\n", "seed", "heroine", "board", "status", "days",
                "winner",
                "lots per seat", "houses per seat", "cpu s", "resave");
    for (const GAME& g : games) {
        const Report& r = g.report;
        const int64_t winner = Number(r, "winner", -1);
        // The board the game was played on, as it says (the one chosen
        // when it said nothing).
        const int64_t board = Number(r, "board", g.board);
        std::vector<std::string> row = {std::to_string(g.seed), std::to_string(g.heroine), std::to_string(board),
                                        g.status, g.detail,
                                        std::to_string(Number(r, "days")), std::to_string(Number(r, "ended")),
                                        std::to_string(winner)};
        std::vector<int64_t> gl, gh;
        for (int s = 0; s < kBoys; ++s) {
            gl.push_back(Number(r, "lots" + std::to_string(s)));
            gh.push_back(Number(r, "houses" + std::to_string(s)));
            row.push_back(std::to_string(gl.back()));
            row.push_back(std::to_string(gh.back()));
        }
        for (const char* k : {"money_min", "money_max", "weekends", "contests", "contests_won", "turns", "frames"})
            row.push_back(std::to_string(Number(r, k)));
        const auto t = Numbers(r, "tools", kCountedToolKinds);
        const auto e = Numbers(r, "events", kCountedEventNumbers);
        const auto m = Numbers(r, "minigames", kCountedMiniGames);
        const auto ml = Numbers(r, "score_low", kCountedMiniGames);
        const auto mh = Numbers(r, "score_high", kCountedMiniGames);
        for (int64_t v : t)
            row.push_back(std::to_string(v));
        for (int64_t v : e)
            row.push_back(std::to_string(v));
        for (int k = 0; k < kCountedMiniGames; ++k) {
            row.push_back(std::to_string(m[k]));
            row.push_back(std::to_string(ml[k]));
            row.push_back(std::to_string(mh[k]));
        }
        row.push_back(g.resave);
        char c[32];
        std::snprintf(c, sizeof c, "%.1f", g.cpu);
        row.push_back(c);
        csv += Csv(row);

        std::printf("%-12llu %-7d %-5lld %-10s %5lld %6s %-23s %-23s %-9.1f %s\n",
                    static_cast<unsigned long long>(g.seed), g.heroine, static_cast<long long>(board), g.status.c_str(), static_cast<long long>(Number(r, "days")),
                    winner >= 0 ? ("boy " + std::to_string(winner)).c_str() : "none", Join(gl, " ").c_str(),
                    Join(gh, " ").c_str(), g.cpu, g.resave.c_str());

        ended += g.status == "ended" ? 1 : 0;
        crashes += g.status == "crash" ? 1 : 0;
        hangs += g.status == "hang" ? 1 : 0;
        invariants += g.status == "invariant" ? 1 : 0;
        others += (g.status != "ended" && g.status != "crash" && g.status != "hang" && g.status != "invariant") ? 1 : 0;
        resaveEqual += g.resave == "equal" ? 1 : 0;
        resaveBad += (g.resave == "differs" || g.resave.rfind("refused", 0) == 0) ? 1 : 0;
        if (g.resave.rfind("not checked", 0) == 0)
            ++unchecked[g.resave];
        days += Number(r, "days");
        if (board >= 0 && board < kTowns) {
            auto& b = byBoard[static_cast<size_t>(board)];
            b[0] += 1;
            b[1] += g.status == "ended" ? 1 : 0;
            b[2] = std::max(b[2], Number(r, "days"));
            const int64_t owned = std::accumulate(gl.begin(), gl.end(), int64_t{0});
            auto& l = boardLots[static_cast<size_t>(board)];
            l[1] = b[0] == 1 ? owned : std::min(l[1], owned);
            l[2] = std::max(l[2], owned);
            l[0] += owned;
        }
        weekends += Number(r, "weekends");
        contests += Number(r, "contests");
        contestsWon += Number(r, "contests_won");
        if (Number(r, "started") == 1) {
            const int64_t lo = Number(r, "money_min"), hi = Number(r, "money_max");
            moneyLow = moneySeen ? std::min(moneyLow, lo) : lo;
            moneyHigh = moneySeen ? std::max(moneyHigh, hi) : hi;
            moneySeen = true;
        }
        if (Number(r, "ended") == 1) {
            byBoy[winner >= 0 && winner < kBoys ? winner : kBoys] += 1;
            auto& h = byHeroine[g.heroine];
            h[0] += 1;
            h[winner >= 0 && winner < kBoys ? 1 + winner : 1 + kBoys] += 1;
        }
        for (int s = 0; s < kBoys; ++s) {
            lots[s] += gl[s];
            houses[s] += gh[s];
        }
        for (int k = 0; k < kCountedToolKinds; ++k)
            tools[k] += t[k];
        for (int k = 0; k < kCountedEventNumbers; ++k)
            events[k] += e[k];
        for (int k = 0; k < kCountedMiniGames; ++k) {
            minis[k] += m[k];
            if (m[k] > 0) {
                miniLow[k] = miniSeen[k] ? std::min(miniLow[k], ml[k]) : ml[k];
                miniHigh[k] = miniSeen[k] ? std::max(miniHigh[k], mh[k]) : mh[k];
                miniSeen[k] = true;
            }
        }
        cpu += g.cpu;
        cpuMost = std::max(cpuMost, g.cpu);
    }
    WriteFile(o.out / "games.csv", csv);

    const size_t n = games.size();
    std::string summary = "what,value\n";
    auto put = [&](const std::string& what, const std::string& value) {
        summary += Csv({what, value});
        std::printf("  %-28s %s\n", what.c_str(), value.c_str());
    };
    std::printf("\nThe soak: %zu games%s\n", n, o.days > 0 ? (" of " + std::to_string(o.days) + " days").c_str() : "");
    put("games", std::to_string(n));
    put("days played", std::to_string(days));
    put("games ended normally", std::to_string(ended));
    put("crashes", std::to_string(crashes));
    put("hangs", std::to_string(hangs));
    put("invariant breaks", std::to_string(invariants));
    put("other failures", std::to_string(others));
    put("saves loaded and saved equal", std::to_string(resaveEqual));
    put("saves loaded and saved unequal", std::to_string(resaveBad));
    for (const auto& [why, count] : unchecked)
        put("saves " + why, std::to_string(count));
    std::vector<int64_t> boyWins(byBoy.begin(), byBoy.begin() + kBoys);
    put("winner by boy 0-3", Join(boyWins, " "));
    put("no winner", std::to_string(byBoy[kBoys]));
    for (int h = 0; h < kHeroines; ++h) {
        const auto& v = byHeroine[h];
        put("heroine " + std::to_string(h) + " games/boy 0-3/none",
            std::to_string(v[0]) + " / " + Join(std::vector<int64_t>(v.begin() + 1, v.begin() + 1 + kBoys), " ") +
                " / " + std::to_string(v[1 + kBoys]));
    }
    for (int b = 0; b < kTowns; ++b)
        put("board " + std::to_string(b) + " games/ended/most days", Join(byBoard[static_cast<size_t>(b)], " / "));
    for (int b = 0; b < kTowns; ++b)
        put("board " + std::to_string(b) + " lots owned all/fewest/most", Join(boardLots[static_cast<size_t>(b)], " / "));
    put("lots per seat (all games)", Join(lots, " "));
    put("houses per seat (all games)", Join(houses, " "));
    put("money range", std::to_string(moneyLow) + " .. " + std::to_string(moneyHigh));
    put("tools used by kind 0-28", Join(tools, " "));
    put("random events by number 0-23", Join(events, " "));
    for (int k = 0; k < kCountedMiniGames; ++k)
        put("mini-game " + std::to_string(k) + " played/scores",
            std::to_string(minis[k]) +
                (miniSeen[k] ? " / " + std::to_string(miniLow[k]) + " .. " + std::to_string(miniHigh[k]) : ""));
    put("weekends", std::to_string(weekends));
    put("date contests/won", std::to_string(contests) + " / " + std::to_string(contestsWon));
    char figures[96];
    std::snprintf(figures, sizeof figures, "%.1f (most %.1f)", n > 0 ? cpu / static_cast<double>(n) : 0.0, cpuMost);
    put("cpu seconds per game", figures);
    std::snprintf(figures, sizeof figures, "%.0f", wallSeconds);
    put("wall seconds", figures);
    // A tool kind no game used is a finding, not a pass.
    std::string unused;
    for (int k = 0; k < kCountedToolKinds; ++k)
        if (tools[k] == 0)
            unused += (unused.empty() ? "" : " ") + std::to_string(k);
    put("finding: tool kinds never used", unused.empty() ? "none" : unused);
    WriteFile(o.out / "summary.csv", summary);
    std::printf("\nTables: %s and %s\n", (o.out / "games.csv").c_str(), (o.out / "summary.csv").c_str());
}

// The cores this process may run on (its processor affinity, which
// taskset sets), else every core of the machine.
int UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return CPU_COUNT(&cores);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

const CommandLine::Spec kCommandLine{
    "soak",
    "usage: soak [-n N] [-j J] [--seed S] [--days D] [--out DIR] [--sanitize-build]\n"
    "            [--program PATH] [--stall CPU-SECONDS] [--hang-frames N] [--hash-every F]\n"
    "Plays N seeded games (default 100) of four computer seats headless to their\n"
    "ending, J at once (default one a core it may run on), game i with the seed\n"
    "S + i (default S 1), each cut to D days (default the whole year), each in a\n"
    "folder of DIR (default soak-out), and prints what happened in one table.\n"
    "--sanitize-build plays the sanitizer build's program, --program another one;\n"
    "--stall is the CPU time without a new turn after which a game is killed as\n"
    "hung, --hang-frames the game's own bound of frames without a new turn, and\n"
    "--hash-every the frames between two frame hashes (default 30, 0 for none).\n",
    {{"-n", true},
     {"-j", true},
     {"--seed", true},
     {"--days", true},
     {"--out", true},
     {"--sanitize-build", false},
     {"--program", true},
     {"--stall", true},
     {"--hang-frames", true},
     {"--hash-every", true}},
    0,
    0};

// -1 to go on with o; otherwise the status to end with, the usage printed.
int ParseOptions(int argc, char** argv, OPTIONS& o)
{
    CommandLine::Args args;
    if (const int status = CommandLine::Parse(kCommandLine, argc, argv, args); status >= 0)
        return status;
    if (args.Has("-n"))
        o.games = std::atoi(args.Value("-n").c_str());
    if (args.Has("-j"))
        o.jobs = std::atoi(args.Value("-j").c_str());
    if (args.Has("--seed"))
        o.seed = std::strtoull(args.Value("--seed").c_str(), nullptr, 10);
    if (args.Has("--days"))
        o.days = std::atoi(args.Value("--days").c_str());
    if (args.Has("--out"))
        o.out = args.Value("--out");
    o.sanitize = args.Has("--sanitize-build");
    if (args.Has("--program"))
        o.program = args.Value("--program");
    if (args.Has("--stall"))
        o.stallCpu = std::atof(args.Value("--stall").c_str());
    if (args.Has("--hang-frames"))
        o.hangFrames = std::strtoull(args.Value("--hang-frames").c_str(), nullptr, 10);
    if (args.Has("--hash-every"))
        o.hashEvery = std::strtoull(args.Value("--hash-every").c_str(), nullptr, 10);
    if (o.games <= 0 || o.jobs <= 0 || o.days < 0 || o.days > 365 || !(o.stallCpu > 0.0))
        return CommandLine::Fail(kCommandLine, "N and J are 1 or more, D 0 to 365, CPU-SECONDS above 0");
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    OPTIONS o;
    o.jobs = UsableCores();
    if (const int status = ParseOptions(argc, argv, o); status >= 0)
        return status;
    const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
    if (o.program.empty()) {
        // The sanitizer build's program: beside a soak of that build, else
        // in the sibling build folder.
#if defined(__SANITIZE_ADDRESS__)
        o.program = self / "tavrin";
#else
        o.program = o.sanitize ? self.parent_path().parent_path() / "build-sanitize" / "bin" / "tavrin" : self / "tavrin";
#endif
    }
    o.program = fs::absolute(o.program);
    if (o.sanitize) {
        o.stallCpu = std::max(o.stallCpu, 600.0);
        setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 0);
        setenv("UBSAN_OPTIONS", "print_stacktrace=1", 0);
    }
    const std::string autoplay = ReadFile(TVO_AUTOPLAY_SCRIPT);
    if (autoplay.empty() || !fs::exists(o.program)) {
        std::fprintf(stderr, "soak: cannot read %s or find %s\n", TVO_AUTOPLAY_SCRIPT, o.program.c_str());
        return 2;
    }
    fs::create_directories(o.out);
    o.out = fs::absolute(o.out);
    std::printf("soak: %d games from seed %llu, %d at once, %s, program %s, folders in %s\n", o.games,
                static_cast<unsigned long long>(o.seed), o.jobs,
                o.days > 0 ? (std::to_string(o.days) + " days each").c_str() : "whole years", o.program.c_str(),
                o.out.c_str());
    std::fflush(stdout);

    const auto begin = std::chrono::steady_clock::now();
    std::vector<GAME> games(static_cast<size_t>(o.games));
    size_t next = 0, running = 0, done = 0;
    while (done < games.size()) {
        while (running < static_cast<size_t>(o.jobs) && next < games.size()) {
            GAME& g = games[next];
            g.seed = o.seed + next;
            Prepare(o, g, autoplay);
            g.pid = Start(o.program, {}, GameEnvironment(o, g), g.dir, "game");
            g.progressWall = std::chrono::steady_clock::now();
            ++next;
            ++running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (GAME& g : games) {
            if (g.pid <= 0)
                continue;
            int status = 0;
            rusage usage{};
            if (wait4(g.pid, &status, WNOHANG, &usage) == g.pid) {
                g.pid = -1;
                --running;
                Classify(o, g, status, usage);
                ++done;
                // The game's own line may begin with the status already.
                const bool named = g.detail.rfind(g.status + ":", 0) == 0;
                std::printf("[%zu/%zu] seed %llu: %s%s%s (%.1f s CPU)\n", done, games.size(),
                            static_cast<unsigned long long>(g.seed), named ? "" : g.status.c_str(),
                            g.detail.empty() || named ? "" : ": ", g.detail.c_str(), g.cpu);
                std::fflush(stdout);
                continue;
            }
            // No new report (each turn writes one) within the bounds: a hang
            // the game itself cannot see.
            const double now = ProcessCpu(g.pid);
            const std::string progress = Progress(g);
            const auto wall = std::chrono::steady_clock::now();
            if (progress != g.lastProgress) {
                g.lastProgress = progress;
                g.progressCpu = now;
                g.progressWall = wall;
            } else if (g.status.empty() &&
                       (now - g.progressCpu > o.stallCpu ||
                        std::chrono::duration<double>(wall - g.progressWall).count() > 10.0 * o.stallCpu)) {
                g.status = "hang";
                char why[128];
                std::snprintf(why, sizeof why, "no progress within %.0f CPU seconds (killed)", o.stallCpu);
                g.detail = why;
                kill(g.pid, SIGKILL);
            }
        }
    }
    for (GAME& g : games)
        if (g.failed && g.status != "ended")
            KeepLastFrames(o, g);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    WriteTables(o, games, wallSeconds);
    for (const GAME& g : games)
        if (g.failed)
            return 1;
    return 0;
}
