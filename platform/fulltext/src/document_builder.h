#pragma once
// A document of the index made of the fields the gateway served (document_format.h tells how it
// lies there).
#include <xapian.h>

#include <set>
#include <string>

#include "terms.h"

namespace lxft {

struct DocumentFields {
    std::string key;
    std::string title; // narrow, as served
    std::string media; // a decimal number
    std::string text;  // the zone-tagged document
};

Xapian::Document BuildDocument(const DocumentFields& fields, const TermMaker& terms,
                               const std::set<std::string>& bodyZones);

// The TITLE value holds the served title folded as a word's plain term is (so that a query's
// folded text finds the titles it begins, and titles sort regardless of case and accents); the
// title that value stands for, in code page 1252.
std::string TitleFromValue(const std::string& value);
// The MEDIA value of a served number (0 when it is none), and the number as text again.
std::string MediaValue(const std::string& media);
std::string MediaFromValue(const std::string& value);

} // namespace lxft
