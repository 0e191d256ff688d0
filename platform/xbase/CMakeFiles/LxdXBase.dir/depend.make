# Empty dependencies file for LxdXBase.
# This may be replaced when dependencies are built.
