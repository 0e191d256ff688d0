// Highlighting: the two highlight parsers on large stored articles against an HTML parser's read
// and write of the same text, pages of articles with many highlights against the same articles
// without them, and a whole highlight with its write-back.
#include <benchmark/benchmark.h>

#include "highlight_bench_parsers.h"
#include "highlight_bench_pages.h"

BENCHMARK_MAIN();
