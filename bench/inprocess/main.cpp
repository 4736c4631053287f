// The in-process benchmarks' main: starts the real program under the X server of the environment, then
// runs the benchmarks chosen on the command line.
#include <benchmark/benchmark.h>

#include "program.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchprogram::start();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
