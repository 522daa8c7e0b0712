#pragma once
// RunningQuagmora: the game's own program started in the background, for tests that signal it
// while it runs. Whatever it prints goes to a file; a run still going at the end is killed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class RunningQuagmora {
public:
    // env: extra "NAME=value" entries on top of this process's environment.
    RunningQuagmora(const std::vector<std::string>& args, const std::string& outputFile,
                    const std::vector<std::string>& env = {})
        : m_outputFile(outputFile) {
        std::vector<std::string> argv{QUAGMORA_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        std::vector<std::string> envs(env);
        for (char** e = environ; *e; ++e) envs.emplace_back(*e);
        std::vector<char*> cenv;
        for (auto& e : envs) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&m_pid, QUAGMORA_BINARY, &files, nullptr, cargv.data(), cenv.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~RunningQuagmora() {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    RunningQuagmora(const RunningQuagmora&) = delete;
    RunningQuagmora& operator=(const RunningQuagmora&) = delete;

    pid_t pid() const { return m_pid; }
    bool started() const { return m_pid > 0; }

    // Whether the program has its own handler for the signal now (its /proc status says so).
    bool Catches(int signal) const {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
        return false;
    }
    bool Exited() {
        if (!m_exited && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid) m_exited = true;
        return m_exited;
    }
    void Signal(int signal) const { ::kill(m_pid, signal); }

    // Waits for it to end, at most the given wall time: its exit status, or -1 when it didn't
    // exit normally (killed by a signal, or still running: then killed).
    int Wait(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!Exited() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!m_exited) return -1;
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }
    std::string Output() const {
        std::ifstream in(m_outputFile);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string m_outputFile;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_exited = false;
};

}  // namespace testing_support
