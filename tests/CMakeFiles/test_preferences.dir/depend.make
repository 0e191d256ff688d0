# Empty dependencies file for test_preferences.
# This may be replaced when dependencies are built.
