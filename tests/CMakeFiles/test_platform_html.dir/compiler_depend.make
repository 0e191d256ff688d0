# Empty compiler generated dependencies file for test_platform_html.
# This may be replaced when dependencies are built.
