// The common ground of the book adder and the book updater.
#include "LxdBookOperator.h"

LxdBookOperator::LxdBookOperator(LxdLibrary* library) : m_library(library), m_tableEngine(LXD_DB_CODEBASE) {}

LxdBookOperator::~LxdBookOperator() = default;
