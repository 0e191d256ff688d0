// The journal of a packet being applied: read back exactly as written, never taken as whole when
// cut short or damaged, and always the old or the new one whole after a writer is killed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "install/UpdateJournal.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using lxd::update::UpdateJournal;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before a test reads the journal again.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A journal with a value in each field the tests compare, chosen to be hard to store as text;
// `ids` sets only the length of deletedIds and so the size of the file.
UpdateJournal Committed(std::size_t ids) {
    UpdateJournal journal;
    journal.state = UpdateJournal::State::Committed;
    journal.packet = L"65535";
    journal.previousStatus = -7;
    journal.savedTables = {L"tree", L"attributes", L"Update/viewdata", L"Bücher ünd €"};
    journal.absentTables = {L"query1"};
    auto& work = journal.work;
    work.setRowName = true;
    // Holds a real line end and tab, plus a literal \{41} that must come back as those characters
    // and not be taken for an escape.
    work.rowName = L"A \\ name\nwith a line end, a tab\t, \\{41} and \x7F";
    work.setRowTemplate = false;
    // The text must survive although its flag is false: the flag and the value are stored
    // independently.
    work.rowTemplate = L"kept though not set";
    work.templateName = L"Classic";
    work.briefcaseIds = {0, 1, 0xFFFFFFFFu};
    // 0xDC80 is a lone surrogate, which strict UTF-8 cannot encode, and the outer spaces would be
    // lost if a reader trimmed its lines.
    work.externalFiles = {L"data0001/0000002A.jpg", std::wstring(L"odd\xDC80name"), L" leading and trailing "};
    // Committed(3) gives 7, 14, 21.
    for (DWORD id = 1; id <= ids; ++id) work.deletedIds.push_back(id * 7);
    work.addedIds = {5};
    return journal;
}

TEST(UpdateJournal, ReadBackExactlyAsWritten) {
    lxdtest::TempDir book;
    UpdateJournal applying;
    applying.packet = L"1";
    const UpdateJournal cases[] = {applying, Committed(3), Committed(5000)};
    for (const UpdateJournal& written : cases) {
        ASSERT_TRUE(lxd::update::WriteJournal(book.wstr(), written));
        UpdateJournal read;
        // Filled beforehand, so the comparison fails if reading leaves an old value in place.
        read.packet = L"something else";
        ASSERT_TRUE(lxd::update::ReadJournal(book.wstr(), read));
        EXPECT_EQ(read, written);
    }
    EXPECT_EQ(fs::path(lxd::update::JournalPath(book.wstr())).parent_path(), book.path() / "Update");
    // Only the journal itself stays in the update folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(book.path() / "Update"), fs::directory_iterator()), 1);

    ASSERT_TRUE(lxd::update::DeleteJournal(book.wstr()));
    UpdateJournal none;
    EXPECT_FALSE(lxd::update::ReadJournal(book.wstr(), none));
    EXPECT_TRUE(lxd::update::DeleteJournal(book.wstr())) << "none left is success";
}

TEST(UpdateJournal, CutShortOrDamagedIsNeverWhole) {
    lxdtest::TempDir book;
    const UpdateJournal written = Committed(40);
    ASSERT_TRUE(lxd::update::WriteJournal(book.wstr(), written));
    const fs::path path = lxd::update::JournalPath(book.wstr());
    const std::string whole = ReadBytes(path);
    UpdateJournal read;
    // Runs from the empty file to one byte short of the whole; the full length is left out because
    // it is valid.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        WriteBytes(path, whole.substr(0, size));
        ASSERT_FALSE(lxd::update::ReadJournal(book.wstr(), read)) << "cut at " << size;
    }
    for (std::size_t at = 0; at < whole.size(); at += 7) {
        std::string damaged = whole;
        // Flipping 0x20 turns a letter into its other case, 'A' (0x41) into 'a' (0x61), so much of
        // the damage still looks like ordinary text and has to be noticed all the same.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        WriteBytes(path, damaged);
        ASSERT_FALSE(lxd::update::ReadJournal(book.wstr(), read)) << "byte " << at;
    }
    WriteBytes(path, whole + "state applying\n");
    EXPECT_FALSE(lxd::update::ReadJournal(book.wstr(), read)) << "a line after the end";

    // A temporary file a killed writer left is no journal, and the next write replaces it.
    WriteBytes(path, whole);
    fs::path temporary = path;
    temporary += ".part";
    WriteBytes(temporary, whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(lxd::update::ReadJournal(book.wstr(), read));
    EXPECT_EQ(read, written);
    // Deleting takes the leftover ".part" file along with the journal, as the next check shows.
    ASSERT_TRUE(lxd::update::DeleteJournal(book.wstr()));
    EXPECT_FALSE(fs::exists(temporary));
}

// A child rewrites the journal over and over, alternating two contents, and is killed at a random
// instant: what it leaves reads as one of the two, whole.
TEST(UpdateJournal, WriterKilledAtAnyInstantLeavesOneWholeJournal) {
    lxdtest::TempDir book;
    // The two differ in packet, state and number of ids, so a mixture of them would equal neither;
    // the long id lists stretch each write and give the kill more chance to land inside one.
    UpdateJournal first = Committed(20000), second = Committed(30000);
    first.packet = L"4";
    second.state = UpdateJournal::State::Applying;
    // A whole journal must exist before the first round, because the child may be killed before it
    // finishes any write of its own.
    ASSERT_TRUE(lxd::update::WriteJournal(book.wstr(), first));
    std::mt19937 random(32);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child never returns into the test framework; only the
            // parent's SIGKILL ends it.
            for (bool flip = false;; flip = !flip) lxd::update::WriteJournal(book.wstr(), flip ? first : second);
        }
        // Waits 2000 to 31999 microseconds. The fixed seed repeats the delays from run to run, but
        // not the point the child has reached.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child makes sure that it is gone before the journal is read. The next round
        // starts from whatever this one left behind.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        UpdateJournal read;
        ASSERT_TRUE(lxd::update::ReadJournal(book.wstr(), read)) << "round " << round;
        EXPECT_TRUE(read == first || read == second) << "round " << round;
    }
}

// Setting and clearing can both be repeated: a second set succeeds and leaves the marker there,
// and clearing one that is already gone still reports success.
TEST(UpdateJournal, IndexMarkerSetUntilCleared) {
    lxdtest::TempDir book;
    EXPECT_FALSE(lxd::update::HasIndexMarker(book.wstr()));
    ASSERT_TRUE(lxd::update::SetIndexMarker(book.wstr()));
    ASSERT_TRUE(lxd::update::SetIndexMarker(book.wstr())) << "a second commit keeps it";
    EXPECT_TRUE(lxd::update::HasIndexMarker(book.wstr()));
    EXPECT_TRUE(fs::exists(lxd::update::IndexMarkerPath(book.wstr())));
    ASSERT_TRUE(lxd::update::ClearIndexMarker(book.wstr()));
    EXPECT_FALSE(lxd::update::HasIndexMarker(book.wstr()));
    EXPECT_TRUE(lxd::update::ClearIndexMarker(book.wstr()));
}

} // namespace
