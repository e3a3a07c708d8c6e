/*
 * Runs the load-time program on the level and scales its result from nanoseconds to seconds.
 */
#include "bench/LoadTime.h"

#include "bench/LevelProbe.h"

#ifndef QUILL_LOAD_TIME_BIN
#error "QUILL_LOAD_TIME_BIN must name the quill-load-time program"
#endif

double LoadSeconds(const std::string& mode, const std::filesystem::path& level) {
    return RunLevelProbe(QUILL_LOAD_TIME_BIN, mode, level) * 1e-9;
}
