# Empty compiler generated dependencies file for LxuWin.
# This may be replaced when dependencies are built.
