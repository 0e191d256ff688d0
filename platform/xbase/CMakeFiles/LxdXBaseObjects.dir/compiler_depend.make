# Empty compiler generated dependencies file for LxdXBaseObjects.
# This may be replaced when dependencies are built.
