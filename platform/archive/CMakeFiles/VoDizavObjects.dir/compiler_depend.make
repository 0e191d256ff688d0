# Empty compiler generated dependencies file for VoDizavObjects.
# This may be replaced when dependencies are built.
