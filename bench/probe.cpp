// quill-probe time|peak WORK FILE: does one piece of work on the level and
// prints, alone on a line, the processor time the work took in nanoseconds
// (time) or the peak resident memory of this program in KiB (peak). The
// benchmarks start it as a fresh process for each measurement. The works:
//   load         the level read, checked and loaded into the World, as the
//                game's start-up does;
//   parse        the level parsed by tinyxml2 and nothing else;
//   map          quill-level map, the graph written to /dev/null;
//   check        quill-level check, its warnings to /dev/null;
//   check-strict quill-level check --strict, its warnings to /dev/null;
//   walkthrough  quill-level check --walkthrough, winning the level;
//   history      FILE read as the game's history at a terminal, and one
//                command added to it (which may cut the file);
//   verdict      quill-level check --walkthrough, to a verdict: won, or why
//                not (cannot win, gave up) with its reason.
//
// Processor time, not the time from start to end: on a shared machine that
// mostly measures the wait for a processor. The peak is the VmHWM of
// /proc/self/status, not getrusage's ru_maxrss: Linux carries ru_maxrss
// across exec, so a program started by a benchmark that holds a large
// station would report the benchmark's peak. VmHWM is this program's own.
#include <time.h>
#include <tinyxml2.h>
#include <filesystem>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/CommandHistory.h"
#include "game/FileSystem.h"
#include "tools/quill-level/QuillLevel.h"
#include "world/World.h"

namespace {

long long ProcessorNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The "VmHWM:   1234 kB" line of /proc/self/status; 0 when there is none.
long PeakKiBOfThisProgram() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// Where the level tool's output goes; opened before the measure starts.
std::ofstream& Nowhere() {
    static std::ofstream nowhere("/dev/null");
    return nowhere;
}

bool LoadAsStartUp(const char* file) {
    // A refused level ends the process here, with the game's message.
    FileSystem::GetInstance().LoadLevel(file);
    if (World::GetInstance().rooms.empty()) {
        std::cerr << "no room loaded from " << file << "\n";
        return false;
    }
    return true;
}

bool ParseOnly(const char* file) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(file) != tinyxml2::XML_SUCCESS) {
        std::cerr << "cannot parse " << file << "\n";
        return false;
    }
    return true;
}

// A check exits 0 with warnings; a walkthrough exits 0 only when it wins.
bool ToolSucceeded(const char* file, const char* work, int status) {
    Nowhere().flush();
    if (status != 0) {
        std::cerr << file << ": quill-level " << work << " ended with status " << status << "\n";
    }
    return status == 0;
}

// The stress stations have no quest, so the check reads them whole and ends
// with status 1 for the ending no one can reach. A level it cannot read gives
// 1 too, and then the game's own load beside it fails the figure; a missing
// file fails here.
bool CheckFinished(const char* file, int status) {
    bool readWhole = status == 1 && std::filesystem::is_regular_file(file);
    return ToolSucceeded(file, "check", readWhole ? 0 : status);
}

// The walkthrough ended with a verdict: a win, or a reason on standard error.
bool ReachedAVerdict(const char* file) {
    std::ostringstream said;
    int status = RunWalkthrough(file, Nowhere(), said, nullptr);
    Nowhere().flush();
    const std::string verdict = said.str();
    bool named = verdict.find("the autopilot cannot win: ") != std::string::npos ||
                 verdict.find("the autopilot gave up: ") != std::string::npos;
    if (status == 0 || ((status == 1 || status == 3) && named)) {
        return true;
    }
    std::cerr << file << ": quill-level walkthrough ended with status " << status
              << " and no verdict: " << verdict;
    return false;
}

struct Work {
    const char* name;
    void (*prepare)();  // what the game or the tool has done before it
    bool (*run)(const char* file);
};

const Work kWorks[] = {
    {"load", [] { World::GetInstance(); }, LoadAsStartUp},
    {"parse", [] {}, ParseOnly},
    {"map", [] { Nowhere(); },
     [](const char* file) {
         return ToolSucceeded(file, "map", RunMap(file, false, Nowhere(), std::cerr));
     }},
    {"check", [] { Nowhere(); },
     [](const char* file) { return CheckFinished(file, RunCheck(file, Nowhere())); }},
    {"check-strict", [] { Nowhere(); },
     [](const char* file) { return CheckFinished(file, RunCheck(file, Nowhere(), true)); }},
    {"walkthrough", [] { Nowhere(); },
     [](const char* file) {
         return ToolSucceeded(file, "walkthrough",
                              RunWalkthrough(file, Nowhere(), Nowhere(), nullptr));
     }},
    {"history", [] {},
     [](const char* file) {
         CommandHistory history(file);
         if (history.Lines().empty() || !history.Add("Probe the history")) {
             std::cerr << "no history read from " << file << "\n";
             return false;
         }
         return true;
     }},
    {"verdict", [] { Nowhere(); }, ReachedAVerdict},
};

const Work* FindWork(const char* name) {
    for (const Work& work : kWorks) {
        if (std::strcmp(work.name, name) == 0) {
            return &work;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const Work* work = argc == 4 ? FindWork(argv[2]) : nullptr;
    bool time = argc == 4 && std::strcmp(argv[1], "time") == 0;
    bool peak = argc == 4 && std::strcmp(argv[1], "peak") == 0;
    if (work == nullptr || (!time && !peak)) {
        std::cerr << "usage: quill-probe time|peak load|parse|map|check|walkthrough|history FILE\n";
        return 2;
    }
    work->prepare();
    long long start = ProcessorNanoseconds();
    if (!work->run(argv[3])) {
        return 1;
    }
    long long end = ProcessorNanoseconds();
    if (time) {
        std::cout << end - start << std::endl;
        return 0;
    }
    long kib = PeakKiBOfThisProgram();
    if (kib <= 0) {
        std::cerr << "quill-probe: no VmHWM in /proc/self/status\n";
        return 1;
    }
    std::cout << kib << std::endl;
    return 0;
}
