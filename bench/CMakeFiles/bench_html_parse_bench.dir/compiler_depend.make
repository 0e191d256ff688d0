# Empty compiler generated dependencies file for bench_html_parse_bench.
# This may be replaced when dependencies are built.
