# Empty compiler generated dependencies file for LxuUtilObjects.
# This may be replaced when dependencies are built.
