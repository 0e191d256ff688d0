# Empty dependencies file for LxdTestSupport.
# This may be replaced when dependencies are built.
