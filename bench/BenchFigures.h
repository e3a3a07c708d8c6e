#pragma once

// The figures registered by main, after those that register themselves, so
// that they run in the order of the table: the station's commands
// (bench/commands_bench.cpp), then the start-up (bench/startup_bench.cpp).
void RegisterCommandBenchmarks();
void RegisterStartupBenchmarks();
