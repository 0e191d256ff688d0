# Empty dependencies file for LxuWin.
# This may be replaced when dependencies are built.
