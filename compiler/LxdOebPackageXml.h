#pragma once
// The package reader's XML layer over libxml2: one parse per text with fixed, safe options, the
// elements of the tree in document order, their qualified names and attributes, and an element's
// content written back as markup. Text crosses as UTF-8 into the parser and as wide text out.
//
// Safety holds per parse (hosts may use libxml2 themselves, so nothing process-wide is set):
// no network, no external subset or entity is loaded, entities are never substituted, and a text
// whose DOCTYPE declares an entity of any kind is refused outright: the parse stops at the
// declaration, so nested or external entities are never expanded or opened.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lxd::oebxml {

struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocDeleter>;

// Parses UTF-8 markup (any declared encoding is ignored: the bytes are UTF-8 already), recovering
// from what sloppy tools leave. False when the text declares an entity; otherwise true, with
// `doc` null when nothing could be made of the text.
bool ParseUtf8(const std::string& utf8, Document& doc);
// Parses a section's content (markup as ContentAsMarkup gives it) wrapped in one element, which
// becomes the root. As ParseUtf8.
bool ParseContent(const std::wstring& markup, Document& doc);

// Every element below (and including) the root in document order; empty for a null document.
std::vector<const xmlNode*> ElementsInOrder(const xmlDoc* doc);
// "prefix:name" as written; a prefix that no namespace declares stays part of the name.
std::wstring QualifiedName(const xmlNode* element);
// The attributes in document order: qualified name and value.
std::vector<std::pair<std::wstring, std::wstring>> AttributesOf(const xmlNode* element);
// The element's child nodes written back as markup, UTF-8 characters unescaped.
std::wstring ContentAsMarkup(const xmlDoc* doc, const xmlNode* element);

// A string libxml2 hands out (UTF-8; null for none) as wide text.
std::wstring WideFromUtf8(const xmlChar* text);

} // namespace lxd::oebxml
