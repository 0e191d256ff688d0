// The engine context; filled in with the data and memo files.
