/*
 * Neutral base behaviour: loading and both item steps simply answer false.
 */
#include "LxdBookContent.h"

LxdBookContent::~LxdBookContent() = default;

bool LxdBookContent::LoadContent() { return false; }

bool LxdBookContent::GetNextUnusedItem(std::wstring&) { return false; }

bool LxdBookContent::NextItem() { return false; }
