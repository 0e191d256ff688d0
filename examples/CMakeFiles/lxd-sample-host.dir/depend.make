# Empty dependencies file for lxd-sample-host.
# This may be replaced when dependencies are built.
