/*
 * Builds what the database road's tests run on: a SQLite file of links, the media files those
 * links name, and a compiler INI whose connection section points at them. The constructor hooks up
 * the message callback and writes the table-form connection; a test then makes links, rewrites the
 * section if it needs another, and drives the object that Table() returns. Exec opens a connection
 * of its own on every call, so the helpers share their rows through the file alone. Messages reach
 * messages_ or debug_ by way of lists_, a pair of pointers to the two.
 */
#include "sql_fixture.h"

#include <fstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "lxu/product.h"
#include "lxu/text.h"
#include "mediadb/SqlSource.h"

namespace sqltest {

namespace {

using mdbtest::WriteMediaFile;

// Doubles each apostrophe so that the text stays one SQL literal: x'y becomes 'x''y'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// A failed connect is recorded as a test failure but does not end the test, so callers still have
// to check for null.
std::unique_ptr<lxd::sql::Connection> ConnectLinks(const fs::path& file) {
    lxd::sql::Diagnostic diagnostic;
    auto connection = lxd::sql::Connect(std::string("DRIVER={") + lxdtest::kSqliteDriverName +
                                            "};Database=" + file.string() + ";",
                                        5, diagnostic);
    EXPECT_TRUE(connection) << diagnostic.state << " " << diagnostic.text;
    return connection;
}

// Numbers without the blank that leads them, null as "".
std::wstring Text(const std::wstring* text) {
    std::wstring copy = text ? *text : L"";
    return Crop(copy);
}

// Messages into the fixture's lists: debug messages apart from the others.
void Receive(void* context, eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third,
             bool debug) {
    // The context is the address of lists_ handed over in the constructor, so this cast must name
    // exactly the type of that member.
    auto* lists = static_cast<std::pair<std::vector<roadstest::Message>*, std::vector<roadstest::Message>*>*>(context);
    (debug ? lists->second : lists->first)->push_back({static_cast<int>(code), Text(first), Text(second), Text(third)});
}

} // namespace

// env_ and messages_ come from the base class and so exist before these initializers use them.
SqlFixture::SqlFixture() : drivers_(env_.Root()), lists_(&messages_, &debug_) {
    compiler_.SetMsgCallback(&Receive, &lists_);
    fs::create_directories(Files());
    WriteConnection();
}

void SqlFixture::MakeLinks(const std::vector<LinkRow>& rows) const {
    // Without this a second call would fail at CREATE TABLE, since the table would still be there.
    fs::remove(Links());
    ASSERT_TRUE(Exec("CREATE TABLE MediaLinks (MediaId INTEGER, Format TEXT, Folder TEXT, FileName TEXT, "
                     "PriorityId INTEGER)"));
    for (const LinkRow& row : rows)
        Insert(row);
}

bool SqlFixture::Exec(const std::string& statement) const {
    auto connection = ConnectLinks(Links());
    if (!connection) return false;
    lxd::sql::Diagnostic diagnostic;
    auto prepared = connection->Prepare(statement, {}, 0, diagnostic);
    // Execute is reached only when Prepare gave a statement; either failure leaves its text in the
    // same diagnostic.
    const bool ok = prepared && prepared->Execute({}, diagnostic);
    EXPECT_TRUE(ok) << statement << ": " << diagnostic.state << " " << diagnostic.text;
    if (prepared) prepared->CloseCursor();
    return ok;
}

// A missing folder goes in as the bare word NULL, not as a quoted text, so the column is really
// null.
void SqlFixture::Insert(const LinkRow& row) const {
    ASSERT_TRUE(Exec("INSERT INTO MediaLinks VALUES (" + std::to_string(row.id) + ", " + Quoted(row.format) + ", " +
                     (row.folder ? Quoted(*row.folder) : "NULL") + ", " + Quoted(row.file) + ", " +
                     std::to_string(row.priority) + ")"));
}

int SqlFixture::CountLinks() const {
    auto connection = ConnectLinks(Links());
    if (!connection) return -1;
    lxd::sql::Diagnostic diagnostic;
    auto statement =
        connection->Prepare("SELECT COUNT(*) FROM MediaLinks", {lxd::sql::ColumnKind::Integer}, 0, diagnostic);
    std::vector<lxd::sql::Value> row;
    // An empty table still yields one row holding 0, which keeps -1 for failures alone.
    if (!statement || !statement->Execute({}, diagnostic) || !statement->Fetch(row, diagnostic)) return -1;
    statement->CloseCursor();
    return row.at(0).integer;
}

// The files of rows 1, 2 and 4 lie directly in Files() although the rows name a folder. The two
// c.jpg differ in length, 1200 and 1300 bytes, so comparing bytes shows which one was taken.
void SqlFixture::WriteStandardLinks() const {
    MakeLinks({{1, "jpg", "PHOTO", "a.jpg", 1},
               {2, "quick", "VIDEO", "b.mov", 1},
               {3, "jpg", std::nullopt, "c.jpg", 1},
               {4, "gif", "PHOTO", "d.gif", 2}});
    WriteMediaFile(Files() / "a.jpg", 1000, 11);
    WriteMediaFile(Files() / "b.mov", 300000, 12);
    WriteMediaFile(Files() / "jpg" / "c.jpg", 1200, 13);
    WriteMediaFile(Files() / "VIDEO" / "jpg" / "c.jpg", 1300, 14);
    WriteMediaFile(Files() / "d.gif", 900, 15);
}

// Without a password argument the protected kPassword is stored; an empty one leaves the Password
// line out, and any other text is stored as given. The extra lines come last, inside the same
// section, and must bring their own line ends.
void SqlFixture::WriteConnection(const std::string& lines, const std::optional<std::string>& password) const {
    env_.WriteCompilerIni(Files(), Defaults());
    const std::string stored = password ? *password : ProtectedPassword();
    std::ofstream(env_.CompilerIni(), std::ios::binary | std::ios::app)
        << "[Main Media DB Connection]\r\nServer=\r\nDatabase=" << Links().string() << "\r\nUserId=reader\r\n"
        << (stored.empty() ? "" : "Password=" + stored + "\r\n") << "Driver=" << lxdtest::kSqliteDriverName
        << "\r\nSource=table\r\n"
        << lines;
}

// No Source line is written here, so the road uses its default form, the stored procedures.
void SqlFixture::WriteRefusedConnection() const {
    env_.WriteCompilerIni(Files(), Defaults());
    std::ofstream(env_.CompilerIni(), std::ios::binary | std::ios::app)
        << "[Main Media DB Connection]\r\nServer=127.0.0.1\r\nDatabase=links\r\nUserId=reader\r\nPassword="
        << ProtectedPassword() << "\r\nDriver=" << lxdtest::kTdsDriverName << "\r\nPort=" << RefusedPort()
        << "\r\nLoginTimeout=3\r\n";
}

std::string SqlFixture::ProtectedPassword() {
    std::string sealed;
    // Widening character by character is enough because kPassword is plain ASCII.
    EXPECT_TRUE(lxu::ProtectSecret(std::wstring(kPassword.begin(), kPassword.end()), sealed));
    return sealed;
}

std::unique_ptr<LxdMediaDBTable> SqlFixture::Table() {
    auto table = std::make_unique<LxdMediaDBTable>();
    table->Init(MediaTable().wstring(), LXD_DB_CODEBASE, &compiler_);
    // An existing table is kept, so a second run in one test works on the records of the first.
    if (!fs::exists(MediaTable().string() + ".dbf")) EXPECT_TRUE(table->CreateTable());
    table->SetDirs(Out().wstring(), L"");
    table->SetPriorityId(1);
    return table;
}

// An empty text is found in every message, so the result then only tells whether there are any.
bool SqlFixture::AnyMessageHolds(const std::wstring& text) const {
    for (const auto* list : {&messages_, &debug_})
        for (const roadstest::Message& m : *list)
            if (m.first.find(text) != std::wstring::npos || m.second.find(text) != std::wstring::npos ||
                m.third.find(text) != std::wstring::npos)
                return true;
    return false;
}

std::vector<roadstest::Message> SqlFixture::Debug(int code) const {
    std::vector<roadstest::Message> found;
    for (const roadstest::Message& m : debug_)
        if (m.code == code) found.push_back(m);
    return found;
}

// Port 0 in the zeroed address lets the system choose a free port, which getsockname then reads
// back. The socket never listens. The result is 0 when binding or reading the address fails.
int RefusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

} // namespace sqltest
