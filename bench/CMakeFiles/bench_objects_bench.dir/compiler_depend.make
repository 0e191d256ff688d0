# Empty compiler generated dependencies file for bench_objects_bench.
# This may be replaced when dependencies are built.
