/*
 * Runs the probe program as a child process and turns its output into a number. Both measurements
 * share one helper, which throws unless the child started, exited with 0 and printed a positive
 * number; they differ in the measure asked for and in the conversion.
 */
#include "bench/LevelProbe.h"

#include <stdexcept>

#include "bench/ChildProcess.h"

#ifndef QUILL_PROBE_PROGRAM
#error "QUILL_PROBE_PROGRAM must name the quill-probe program"
#endif

namespace {

// The one positive number the probe prints.
double RunProbe(const std::string& measure, const std::string& work,
                const std::filesystem::path& level) {
    const std::string file = level.string();
    ChildRun run = RunChild({QUILL_PROBE_PROGRAM, measure, work, file}, "", true);
    const std::string what = "quill-probe " + measure + " " + work + " " + file;
    if (!run.started || run.exitStatus != 0) {
        throw std::runtime_error(what + ": failed");
    }
    std::size_t used = 0;
    double number = 0;
    try {
        number = std::stod(run.output, &used);
    } catch (const std::exception&) {
        // A number out of range ends here too, like text without one.
        used = 0;
    }
    // Text after the number, such as a newline, is accepted.
    if (used == 0 || number <= 0) {
        throw std::runtime_error(what + ": printed \"" + run.output + "\", not a number");
    }
    return number;
}

}  // namespace

double ProbeSeconds(const std::string& work, const std::filesystem::path& level) {
    // Nanoseconds to seconds: 2500000 becomes 0.0025.
    return RunProbe("time", work, level) * 1e-9;
}

long ProbePeakKiB(const std::string& work, const std::filesystem::path& level) {
    return static_cast<long>(RunProbe("peak", work, level));
}
