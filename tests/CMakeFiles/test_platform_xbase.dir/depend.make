# Empty dependencies file for test_platform_xbase.
# This may be replaced when dependencies are built.
