# Empty dependencies file for bench_archive_bench.
# This may be replaced when dependencies are built.
