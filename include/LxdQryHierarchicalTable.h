#pragma once
// The query table of tree values: the template holds the tree of values, built from an indented
// text file, and the book table counts for each node how much of the book uses it, so that a
// node with a row in the book has rows for all its ancestors too.
#include "LxdExport.h"
#include <array>
#include <string>

#include "LxdQryTable.h"

class LXD_API LxdQryHierarchicalTable : public LxdQryTable {
public:
    LxdQryHierarchicalTable();
    // Closes the template tree table if an update left it open.
    ~LxdQryHierarchicalTable() override;

    // Tag "ID" over ID, unique.
    void CreateIndex() override;
    // The book table: ID C 4, COUNT C 4.
    bool CreateTable() override;
    // The tree: ID C 4, PARENTID C 4, CHILDNUM C 4, NUMCHILD C 4, NAME M 10.
    bool CreateTemplateTable() override;
    // Tags "ID" over ID, unique, and "TREE" over PARENTID+CHILDNUM, unique.
    bool CreateTemplateIndex() override;

    // The tree-building state starts empty; true.
    bool StartTemplateFill() override;
    // Writes the child counts of the levels still open; true.
    bool FinishTemplateFill() override;
    // Opens the template tree table named by the query name in the template folder (a failure
    // shows as message 55 at the first value), then the book table. The template folder itself
    // is left as it is, so a second call opens the same tree.
    bool StartUpdateQryData(std::wstring queryName) override;
    // The value is a node id's decimal text; 0 gives message 55 and false.
    bool AddQryData(std::wstring value) override;
    bool DeleteQryData(std::wstring value) override;
    // Closes the template tree table; true.
    bool FinishUpdateQryData() override;
    // Fields level, id, name of one node; lines come in tree order, the root first. Bad lines are
    // reported (5 empty name, 8 first line not the root, 9 a second root, 10 id 0, 23 a level
    // skipped) and written all the same; a line at level 256 or more lies outside the tree.
    bool AddTemplateRecord(LxdInputFile& input) override;

    // Counts the node in; a node new to the book also counts in its parent, up the tree. False
    // (message 55) for an id the template tree lacks.
    bool AddQryDataById(DWORD id);
    // Counts the node out; a node whose row goes also counts out of its parent. False for an id
    // not counted, and (message 55) for one the template tree lacks.
    bool DeleteQryDataById(DWORD id);

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    bool DumpRecord(std::ofstream& out) override;
    bool DumpTemplateFieldTitles(std::ofstream& out) override;
    bool DumpTemplateRecord(std::ofstream& out) override;

private:
    // Levels run from 0 (the root) to 255.
    static constexpr WORD kLevels = 256;

    // The node id a value names; 0 (reported with message 55) names none.
    DWORD NodeOf(const std::wstring& value);
    // The parent of the template node, 0 for none (the root, a node outside the tree, a node the
    // tree lacks: `found` tells the last).
    DWORD TemplateParent(DWORD id, bool& found);
    bool AddById(DWORD id, WORD climb);
    bool DeleteById(DWORD id, WORD climb);

    // Tree-building state, between StartTemplateFill and FinishTemplateFill.
    std::array<DWORD, kLevels> m_parentIds{}; // entry k: the most recent node at level k - 1
    std::array<DWORD, kLevels> m_childCounts{}; // entry k: nodes so far at level k under it
    WORD m_depth = 0;                          // level of the most recent node
};
