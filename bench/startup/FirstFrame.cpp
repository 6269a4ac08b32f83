// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Times programs from process start to the first frame of their window and
// reads their resident memory at that moment.
//
// Usage: rendite-startup-bench [--runs N] [--verbose] PROGRAM BASELINE
//
// Runs PROGRAM and BASELINE alternately, N times each (20 by default) after
// one uncounted warm-up run of each, on the X display of DISPLAY (one Xvfb
// for the whole run), and prints the medians and their ratios. Each program
// is started without arguments and with this process's environment.
//
// The first frame is seen without any help of the program: this watcher
// selects SubstructureNotify on the root window, so it learns of every
// top-level window as it is created, puts a Damage object (XDamage,
// ReportNonEmpty) on it at once, and takes the first damage reported on a
// window that has been mapped — the program's first drawing into its window.
// The resident memory (VmRSS) is read from /proc at that moment. Then the
// program is ended with SIGTERM.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRunTimeout = std::chrono::seconds(20);

bool gVerbose = false;

// Errors about windows that went away before a request reached them are
// expected while programs come and go.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The resident set of process `pid` in kilobytes, from /proc; 0 when unknown.
long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

struct Sample {
    double Milliseconds;
    double Mebibytes;
};

class Watcher {
public:
    explicit Watcher(Display* display) : display_(display), root_(DefaultRootWindow(display))
    {
        int errorBase = 0;
        if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase)) {
            std::fprintf(stderr, "rendite-startup-bench: the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        int major = 1, minor = 1;
        XDamageQueryVersion(display_, &major, &minor);
        XSetErrorHandler(IgnoreErrors);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
    }

    // One start of `program` to its first frame; nothing when it did not
    // show one in time or ended before.
    std::optional<Sample> Run(const std::string& program)
    {
        Drain();
        created_.clear();
        mapped_.clear();

        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (!gVerbose) { // the toolkit's notes on its environment are not the figures
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
            execve(program.c_str(), argv, environ);
            std::perror(program.c_str());
            _exit(127);
        }
        if (pid < 0) {
            std::perror("fork");
            return std::nullopt;
        }

        std::optional<Sample> sample = WaitForFirstFrame(pid, start);
        for (const Damage damage : damages_)
            XDamageDestroy(display_, damage);
        damages_.clear();
        XSync(display_, False);
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        return sample;
    }

private:
    std::optional<Sample> WaitForFirstFrame(pid_t pid, Clock::time_point start)
    {
        while (Clock::now() - start < kRunTimeout) {
            if (XPending(display_) == 0) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, 50);
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    std::fprintf(stderr, "rendite-startup-bench: the program ended before its first frame\n");
                    return std::nullopt;
                }
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            const Clock::time_point now = Clock::now();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root_) {
                const Window window = event.xcreatewindow.window;
                created_.insert(window);
                damages_.push_back(XDamageCreate(display_, window, XDamageReportNonEmpty));
                XFlush(display_);
                Trace(now, start, "create", window);
            } else if (event.type == MapNotify && created_.count(event.xmap.window) != 0) {
                mapped_.insert(event.xmap.window);
                Trace(now, start, "map", event.xmap.window);
            } else if (event.type == damageEventBase_ + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                Trace(now, start, "damage", damage.drawable);
                if (mapped_.count(damage.drawable) != 0) {
                    const long kilobytes = ResidentKilobytes(pid);
                    return Sample{MillisecondsBetween(start, now), kilobytes / 1024.0};
                }
            }
        }
        std::fprintf(stderr, "rendite-startup-bench: no first frame within %lld s\n",
                     static_cast<long long>(kRunTimeout.count()));
        return std::nullopt;
    }

    void Trace(Clock::time_point now, Clock::time_point start, const char* what, Window window) const
    {
        if (gVerbose)
            std::fprintf(stderr, "  %8.2f ms  %-6s 0x%lx\n", MillisecondsBetween(start, now), what, window);
    }

    // Forgets the events of the previous program (its windows going away).
    void Drain()
    {
        XSync(display_, False);
        while (XPending(display_) != 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    Display* display_;
    Window root_;
    int damageEventBase_ = 0;
    std::set<Window> created_;
    std::set<Window> mapped_;
    std::vector<Damage> damages_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::string Program;
    std::vector<double> Milliseconds;
    std::vector<double> Mebibytes;
};

void PrintRow(const char* name, const Series& series)
{
    std::printf("%-10s %6zu %12.1f %10.1f %10.1f %12.1f\n", name, series.Milliseconds.size(), Median(series.Milliseconds),
                *std::min_element(series.Milliseconds.begin(), series.Milliseconds.end()),
                *std::max_element(series.Milliseconds.begin(), series.Milliseconds.end()), Median(series.Mebibytes));
}

int Usage()
{
    std::fprintf(stderr, "usage: rendite-startup-bench [--runs N] [--verbose] PROGRAM BASELINE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 20;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (argument == "--verbose")
            gVerbose = true;
        else
            programs.push_back(argument);
    }
    if (programs.size() != 2 || runs < 1)
        return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "rendite-startup-bench: cannot open the display; run it under xvfb-run\n");
        return 2;
    }
    Watcher watcher(display);

    Series program{programs[0], {}, {}};
    Series baseline{programs[1], {}, {}};
    for (int round = -1; round < runs; ++round) {
        for (Series* series : {&program, &baseline}) {
            const std::optional<Sample> sample = watcher.Run(series->Program);
            if (!sample)
                return 1;
            if (gVerbose)
                std::fprintf(stderr, "%s run %d: %.1f ms, %.1f MiB\n", series->Program.c_str(), round, sample->Milliseconds,
                             sample->Mebibytes);
            if (round >= 0) { // round -1 warms the caches and is not counted
                series->Milliseconds.push_back(sample->Milliseconds);
                series->Mebibytes.push_back(sample->Mebibytes);
            }
        }
    }
    XCloseDisplay(display);

    std::printf("Start-up to the first frame, %d runs each, alternately, after one warm-up run each\n", runs);
    std::printf("%-10s %6s %12s %10s %10s %12s\n", "program", "runs", "median ms", "min ms", "max ms", "median MiB");
    PrintRow("program", program);
    PrintRow("baseline", baseline);
    const double timeRatio = Median(program.Milliseconds) / Median(baseline.Milliseconds);
    const double memoryRatio = Median(program.Mebibytes) / Median(baseline.Mebibytes);
    std::printf("program:  %s\nbaseline: %s\n", program.Program.c_str(), baseline.Program.c_str());
    std::printf("ratio first frame %.3f (target <= 1.10: %s), memory %.3f (target <= 1.10: %s), "
                "median first frame %.1f ms (target < 100 ms: %s)\n",
                timeRatio, timeRatio <= 1.10 ? "met" : "MISSED", memoryRatio, memoryRatio <= 1.10 ? "met" : "MISSED",
                Median(program.Milliseconds), Median(program.Milliseconds) < 100 ? "met" : "MISSED");
    return 0;
}
