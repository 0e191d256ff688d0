#include "LxdBookContent.h"

LxdBookContent::~LxdBookContent() = default;
