// The main of the benchmark programs that print no summary of their own.
#include <benchmark/benchmark.h>

#include "Main/BenchArguments.h"

int main(int argc, char** argv)
{
    if (const int status = InitializeBench(&argc, argv); status >= 0)
        return status;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
