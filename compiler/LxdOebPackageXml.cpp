// The package reader's XML layer: safe per-parse options, document-order walks, markup out.
#include "compiler/LxdOebPackageXml.h"

#include "lxu/utf8_text.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <climits>

namespace lxd::oebxml {
namespace {

// Recovery on, reports silenced; the declared encoding is ignored because the decoder has made
// the bytes UTF-8 already. Never NOENT, DTDLOAD, DTDATTR, DTDVALID, XINCLUDE or HUGE.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;

struct CtxtDeleter {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

// Marks the parse refused and stops it at the first entity declaration of the DOCTYPE.
void RefuseEntity(xmlParserCtxtPtr ctxt) {
    *static_cast<bool*>(ctxt->_private) = true;
    xmlStopParser(ctxt);
}
void OnEntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    RefuseEntity(static_cast<xmlParserCtxtPtr>(ctx));
}
void OnUnparsedEntityDecl(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
    RefuseEntity(static_cast<xmlParserCtxtPtr>(ctx));
}

} // namespace

bool ParseUtf8(const std::string& utf8, Document& doc) {
    doc.reset();
    if (utf8.size() > static_cast<std::size_t>(INT_MAX)) return false;
    std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt || !ctxt->sax) return false;
    bool refused = false;
    ctxt->_private = &refused;
    ctxt->sax->entityDecl = OnEntityDecl;
    ctxt->sax->unparsedEntityDecl = OnUnparsedEntityDecl;
    Document parsed(xmlCtxtReadMemory(ctxt.get(), utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                      kParseOptions));
    if (refused) return false;
    doc = std::move(parsed);
    return true;
}

bool ParseContent(const std::wstring& markup, Document& doc) {
    return ParseUtf8("<content>" + lxu::WideToUtf8(markup) + "</content>", doc);
}

std::vector<const xmlNode*> ElementsInOrder(const xmlDoc* doc) {
    std::vector<const xmlNode*> elements;
    if (!doc) return elements;
    // Iterative pre-order walk: the tree's depth never reaches the call stack.
    const xmlNode* node = doc->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) elements.push_back(node);
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && !node->next) {
            node = node->parent;
            if (node == reinterpret_cast<const xmlNode*>(doc)) node = nullptr;
        }
        if (node) node = node->next;
    }
    return elements;
}

std::wstring QualifiedName(const xmlNode* element) {
    std::wstring name;
    if (element->ns && element->ns->prefix) name = WideFromUtf8(element->ns->prefix) + L":";
    return name + WideFromUtf8(element->name);
}

std::vector<std::pair<std::wstring, std::wstring>> AttributesOf(const xmlNode* element) {
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    for (const xmlAttr* attr = element->properties; attr; attr = attr->next) {
        std::wstring name;
        if (attr->ns && attr->ns->prefix) name = WideFromUtf8(attr->ns->prefix) + L":";
        name += WideFromUtf8(attr->name);
        xmlChar* value = xmlNodeListGetString(element->doc, attr->children, 1);
        attributes.emplace_back(std::move(name), WideFromUtf8(value));
        xmlFree(value);
    }
    return attributes;
}

std::wstring ContentAsMarkup(const xmlDoc* doc, const xmlNode* element) {
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(nullptr);
    if (!out) return {};
    // With the output named UTF-8 only "<", ">", "&" are escaped; other characters stay as they are.
    for (xmlNode* child = element->children; child; child = child->next)
        xmlNodeDumpOutput(out, const_cast<xmlDoc*>(doc), child, 0, 0, "UTF-8");
    xmlOutputBufferFlush(out);
    std::wstring markup = WideFromUtf8(xmlOutputBufferGetContent(out));
    xmlOutputBufferClose(out);
    return markup;
}

std::wstring WideFromUtf8(const xmlChar* text) {
    return text ? lxu::Utf8ToWide(reinterpret_cast<const char*>(text)) : std::wstring();
}

} // namespace lxd::oebxml
