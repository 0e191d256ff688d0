// Entry points of the archive module; filled in with the archive work.
extern "C" __attribute__((visibility("default"))) int cxModuleVersion() { return 1; }
