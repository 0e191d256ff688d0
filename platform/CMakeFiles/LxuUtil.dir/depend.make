# Empty dependencies file for LxuUtil.
# This may be replaced when dependencies are built.
