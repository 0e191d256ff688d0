# Empty compiler generated dependencies file for bench_xbase_bench.
# This may be replaced when dependencies are built.
