# CMake generated Testfile for 
# Source directory: /work/wt/int20
# Build directory: /work/wt/int20
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform")
subdirs("examples")
subdirs("tests")
subdirs("bench")
