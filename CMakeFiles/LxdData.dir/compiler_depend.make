# Empty compiler generated dependencies file for LxdData.
# This may be replaced when dependencies are built.
