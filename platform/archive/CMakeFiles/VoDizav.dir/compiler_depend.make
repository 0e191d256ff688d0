# Empty compiler generated dependencies file for VoDizav.
# This may be replaced when dependencies are built.
