# Empty dependencies file for test_platform_util.
# This may be replaced when dependencies are built.
