#pragma once
// Two editions of one book for the update tests.
//
//   SetUp: the old edition, the compiled book of CompiledBookTest (ids 1-9, 12; 6 and 12
//   embedded) with its attributes, kept as published in Out(), packed and installed through the
//   adder into the started library_ (Installed(), InstalledBook()).
//   CompileNewEdition(edition, n) and BuildPacket(n) run update_editions.h's road over it: the new
//   edition in NewEdition(), the packet folder PacketFolder() (kept for a look at the numbered
//   entries), the .lqu path as the result (empty on failure, failedStep_ naming the step).
#include <memory>
#include <string>

#include "tests/compiler/compiled_book_fixture.h"
#include "update_editions.h"

namespace updtest {

class UpdateEditionsTest : public lxdtest::CompiledBookTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles the new edition for packet `number`; false when a stage fails.
    bool CompileNewEdition(const Edition& edition, short number = 1);
    // Builds and packs packet `number` from the compiled new edition; the .lqu path, or empty.
    fs::path BuildPacket(short number = 1, long maxDeleteSequence = 100);

    fs::path Installed() const { return BooksFolder() / "TEST-0001"; }
    fs::path NewEdition() const { return Folders().Edition(); }
    fs::path PacketFolder() const { return Folders().Packet(); }
    EditionFolders Folders() const { return {In(), Out(), Installed(), DataRoot(), Root()}; }
    // The installed book of the started library.
    LxdBook* InstalledBook();

    // library_ (BookTest's) is the started library holding the installed book.
    std::unique_ptr<LxdBookCompiler> edition_; // the new edition's compiler, alive for BuildPacket
    std::string failedStep_;                   // the step at which BuildPacket failed
};

} // namespace updtest
