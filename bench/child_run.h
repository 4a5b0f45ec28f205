// SPDX-License-Identifier: MIT
#pragma once
// Runs a window program as a child until it reports its first paint through
// QOMVAR_REPORT_FIRST_PAINT, then ends it and takes its figures from the kernel. Each child gets
// a fresh current folder (its own qomvar.ini and its own copy of the directory file, so its lock
// file goes there too) and a private XDG_RUNTIME_DIR, so no copy finds another.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace qomvar::bench {

struct Sample {
    double ms = -1;     // start of the process to its reported paint; -1: no report
    long peakKb = -1;   // ru_maxrss of the child
    double cpuMs = -1;  // user + system time of the child
};

namespace detail {

inline double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

inline std::string MakeTempDir(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("qomvar-bench-") + tag + "-XXXXXX"))
            .string();
    if (mkdtemp(pattern.data()) == nullptr) {  // mode 0700: private, as the program requires
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// The parent's environment with the child's own runtime folder and report descriptor.
inline std::vector<std::string> ChildEnvironment(const std::string& runtimeDir, int fd,
                                                 bool offscreen) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 &&
            entry.rfind("QOMVAR_REPORT_FIRST_PAINT=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    env.push_back("QOMVAR_REPORT_FIRST_PAINT=" + std::to_string(fd));
    if (offscreen) {
        env.push_back("QT_QPA_PLATFORM=offscreen");
    }
    return env;
}

}  // namespace detail

// True when no display is set: the children then run on Qt's offscreen platform.
inline bool NoDisplay() {
    return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
           std::getenv("QT_QPA_PLATFORM") == nullptr;
}

// Starts program, with a copy of the directory file as its argument when one is given, waits
// up to timeoutMs for its report and ends it.
inline Sample RunToFirstPaint(const std::string& program, const std::string& directory,
                              bool offscreen, int timeoutMs = 30000) {
    namespace fs = std::filesystem;
    const std::string cwd = detail::MakeTempDir("cwd");
    const std::string runtime = detail::MakeTempDir("run");
    std::vector<std::string> args = {program};
    if (!directory.empty()) {
        const fs::path copy = fs::path(cwd) / fs::path(directory).filename();
        fs::copy_file(directory, copy);
        args.push_back(copy.string());
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    const std::vector<std::string> env = detail::ChildEnvironment(runtime, pipeFds[1], offscreen);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    Sample s;
    const double start = detail::NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string got;
    pollfd p{pipeFds[0], POLLIN, 0};
    const std::string report = "painted\n";
    while (got.find(report) == std::string::npos) {
        if (poll(&p, 1, timeoutMs) <= 0) {
            break;  // no report in time
        }
        char buf[64];
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) {
            break;  // the child ended without a report
        }
        got.append(buf, static_cast<std::size_t>(n));
    }
    const double painted = detail::NowMs();
    close(pipeFds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (got.find(report) != std::string::npos) {
        s.ms = painted - start;
        s.peakKb = usage.ru_maxrss;
        s.cpuMs = detail::Ms(usage.ru_utime) + detail::Ms(usage.ru_stime);
    }
    std::error_code ignored;
    fs::remove_all(cwd, ignored);
    fs::remove_all(runtime, ignored);
    return s;
}

}  // namespace qomvar::bench
