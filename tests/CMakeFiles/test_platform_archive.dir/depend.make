# Empty dependencies file for test_platform_archive.
# This may be replaced when dependencies are built.
