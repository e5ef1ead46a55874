// The benchmarks run under the heap policy and with the hooks the program
// sets at start-up, so that what they measure is what a user's session does.
#include "compile/InstallCompileHooks.h"
#include "platform/HeapPolicy.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    qv::KeepFreedHeapForReuse();
    qv::InstallCompileHooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
