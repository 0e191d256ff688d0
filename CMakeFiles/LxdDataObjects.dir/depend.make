# Empty dependencies file for LxdDataObjects.
# This may be replaced when dependencies are built.
