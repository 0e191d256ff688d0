// The id family: one value, compared and copied by value whatever the class.
#include "LxdDOID.h"

LxdDOID::LxdDOID(DWORD id) : m_id(id) {}
LxdDOID::LxdDOID(const LxdDOID& other) : m_id(other.m_id) {}
LxdDOID::~LxdDOID() = default;

bool LxdDOID::operator>(const LxdDOID& other) const { return m_id > other.GetID(); }
bool LxdDOID::operator<(const LxdDOID& other) const { return m_id < other.GetID(); }
bool LxdDOID::operator==(const LxdDOID& other) const { return m_id == other.GetID(); }

LxdDOID& LxdDOID::operator=(const LxdDOID& other) {
    m_id = other.GetID();
    return *this;
}

LxdDOID* LxdDOID::clone() const { return new LxdDOID(*this); }
DWORD LxdDOID::GetID() const { return m_id; }

DWORD LxdDOID::SetID(DWORD id) {
    m_id = id;
    return m_id;
}

LxdBookID::LxdBookID(DWORD id) : LxdDOID(id) {}
LxdBookID::LxdBookID(const LxdBookID& other) = default;
LxdBookID::~LxdBookID() = default;
LxdBookID* LxdBookID::clone() const { return new LxdBookID(*this); }
bool LxdBookID::operator==(const LxdBookID& other) const { return GetID() == other.GetID(); }

LxdBinderID::LxdBinderID(DWORD id) : LxdDOID(id) {}
LxdBinderID::LxdBinderID(const LxdBinderID& other) = default;
LxdBinderID::~LxdBinderID() = default;
LxdBinderID* LxdBinderID::clone() const { return new LxdBinderID(*this); }

LxdBookShelfID::LxdBookShelfID(DWORD id) : LxdDOID(id) {}
LxdBookShelfID::LxdBookShelfID(const LxdBookShelfID& other) = default;
LxdBookShelfID::~LxdBookShelfID() = default;
LxdBookShelfID* LxdBookShelfID::clone() const { return new LxdBookShelfID(*this); }

LxdLocalMOID::LxdLocalMOID(DWORD id) : LxdDOID(id) {}
LxdLocalMOID::LxdLocalMOID(const LxdLocalMOID& other) = default;
LxdLocalMOID::~LxdLocalMOID() = default;
LxdLocalMOID* LxdLocalMOID::clone() const { return new LxdLocalMOID(*this); }

LxdMediaTypeID::LxdMediaTypeID(const int& type) : LxdDOID(static_cast<DWORD>(type)) {}
LxdMediaTypeID::LxdMediaTypeID(const LxdMediaTypeID& other) = default;
LxdMediaTypeID::~LxdMediaTypeID() = default;
LxdMediaTypeID* LxdMediaTypeID::clone() const { return new LxdMediaTypeID(*this); }
