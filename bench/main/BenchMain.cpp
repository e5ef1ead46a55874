// The benchmarks run under the heap policy the program sets at start-up, so
// that what they measure is what a user's session does.
#include "platform/HeapPolicy.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    qv::KeepFreedHeapForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
