# Empty compiler generated dependencies file for LxuWinObjects.
# This may be replaced when dependencies are built.
