# Empty compiler generated dependencies file for bench_library_bench.
# This may be replaced when dependencies are built.
