// A program a test starts (a server of its own, a tool): its output into a
// log, killed when the test's process ends however that ends, so that none
// outlives a test that crashed, and stopped when the object goes.
#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

class ChildProcess {
public:
    static constexpr std::chrono::seconds kStopWait{5};

    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
    ChildProcess& operator=(ChildProcess&& other) noexcept
    {
        if (this != &other) {
            Stop();
            pid_ = std::exchange(other.pid_, -1);
        }
        return *this;
    }

    // Starts the program args[0] with the environment env (the whole of
    // it), its output added to the log, and the descriptor asFd3 as its
    // descriptor 3 (none when negative); false when it cannot be started.
    bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::filesystem::path& log, int asFd3 = -1)
    {
        Stop();
        // All the child needs is made before the fork.
        std::vector<char*> argv, envp;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const std::string logPath = log.string();
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0)
            return false;
        if (pid > 0) {
            pid_ = pid;
            return true;
        }
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        if (asFd3 == 3)
            fcntl(3, F_SETFD, 0);
        else if (asFd3 >= 0)
            dup2(asFd3, 3);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    bool Running() const { return pid_ > 0; }

    // Its wait status once it has ended (waiting up to the bound for it);
    // nothing while it runs, or when it was never started.
    std::optional<int> EndsWithin(std::chrono::milliseconds bound = std::chrono::milliseconds{0})
    {
        if (pid_ <= 0)
            return std::nullopt;
        const auto until = std::chrono::steady_clock::now() + bound;
        for (int status = 0;; std::this_thread::sleep_for(std::chrono::milliseconds{2})) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            if (std::chrono::steady_clock::now() >= until)
                return std::nullopt;
        }
    }

    // Asks it to end, and kills it when it has not within kStopWait.
    void Stop()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        if (EndsWithin(kStopWait))
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

} // namespace TestSupport
