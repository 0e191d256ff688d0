#include "LxdMetaData.h"

LxdMetaData::~LxdMetaData() = default;
