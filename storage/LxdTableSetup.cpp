#include "LxdTableCodebase.h"

LxdTableSetup::LxdTableSetup(LxdCompress* compressor) { LxdTableCodebase::CreateCompressor(compressor); }

LxdTableSetup::~LxdTableSetup() { LxdTableCodebase::DestroyCompressor(false); }
