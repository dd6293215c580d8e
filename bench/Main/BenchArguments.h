// The command line of a benchmark program: Google Benchmark's options, and
// nothing else. -h and --help print the usage and the options on standard
// output (status 0); an argument that is no option of Google Benchmark's
// prints the usage on standard error (status 2) instead of running every
// benchmark.
#pragma once

// Takes Google Benchmark's options out of argv (benchmark::Initialize); -1
// when the program goes on to run the benchmarks, else its exit status.
int InitializeBench(int* argc, char** argv);
