#pragma once
// The book compiler: the stages that build a book's tables and search data. This form holds the
// indexing progress: the search control reports each document the engine indexed, and the
// compiler turns the count into progress of the full-text stage, whose host may stop it.
#include "LxdExport.h"
#include <cstdint>

#include "LxdCompiler.h"

class LXD_API LxdBookCompiler : public LxdCompiler {
public:
    LxdBookCompiler() = default;

    // Before indexing: the documents that will be submitted, the records visited so far, the
    // progress total and the value passed as the fourth progress argument.
    void SetUpQueryProgress(unsigned long submitted, unsigned long visited, unsigned long total, long value);
    // One document was indexed. Nothing happens before SetUpQueryProgress named any document;
    // otherwise the count grows and, with a progress total, the host hears
    // (processed / submitted x visited, total, 1, value) and its answer decides whether to go on.
    virtual void DocumentProcessed();

    // The host's last answer (true until it asks to stop).
    bool GetGoOn() const { return m_goOn; }
    unsigned long GetDocumentsProcessed() const { return m_processed; }

private:
    unsigned long m_submitted = 0;
    unsigned long m_visited = 0;
    unsigned long m_processed = 0;
    unsigned long m_progressTotal = 0;
    long m_progressValue = 0;
    bool m_goOn = true;
};
