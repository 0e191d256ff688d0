# Empty compiler generated dependencies file for VoDizav2.
# This may be replaced when dependencies are built.
