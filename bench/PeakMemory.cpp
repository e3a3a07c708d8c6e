/*
 * Runs the peak-memory program on the level and cuts its result to whole KiB.
 */
#include "bench/PeakMemory.h"

#include "bench/LevelProbe.h"

#ifndef QUILL_PEAK_MEMORY_BIN
#error "QUILL_PEAK_MEMORY_BIN must name the quill-peak-memory program"
#endif

long PeakMemoryKiB(const std::string& mode, const std::filesystem::path& level) {
    return static_cast<long>(RunLevelProbe(QUILL_PEAK_MEMORY_BIN, mode, level));
}
