// The media links query over the database client: the connect from the settings, the statements
// prepared once, and the rows read into links.
#include "mediadb/LxsMediaBuildQuery.h"

#include <utility>
#include <vector>

#include "compiler/LxdBCIniConnection.h"
#include "lxu/codepage.h"
#include "lxu/utf8_text.h"

namespace {

using lxd::sql::ColumnKind;

// The order is a contract with Run, which reads the id at index 0 and format, folder and file at 1
// to 3. Both statements are prepared with this list, so both must select the same columns in this
// order.
const std::vector<ColumnKind> kLinkColumns = {ColumnKind::Integer, ColumnKind::Text, ColumnKind::Text,
                                              ColumnKind::Text};

// Every occurrence of `secret` in `text` replaced by asterisks.
void Mask(std::string& text, const std::string& secret) {
    // An empty search text is found at every position, so the loop below would insert asterisks
    // without end.
    if (secret.empty()) return;
    // The search resumes behind the three asterisks just written, so a secret of "*" does not
    // match its own mask: "a*b" becomes "a***b" and the next search starts at index 4.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
}

// The flag only accumulates, so one cut text marks the whole row; the caller resets it before the
// first text of each row.
void TakeText(lxd::sql::Value& value, std::string& out, bool& truncated) {
    truncated = truncated || value.truncated;
    if (value.isNull)
        out.clear();
    else
        out = std::move(value.text);
}

} // namespace

std::unique_ptr<LxsMediaBuildQuery> LxsMediaBuildQuery::Open(std::uint32_t priorityId,
                                                             lxd::sql::Diagnostic& diagnostic) {
    diagnostic = {};
    lxd::mediadb::SqlLinkSettings settings;
    lxd::mediadb::LinkStatements statements;
    std::string connectionString;
    // All three steps come before the connect, so a refused setting or name returns null with the
    // diagnostic still empty.
    if (!lxd::mediadb::ReadSqlLinkSettings(settings) ||
        !lxd::mediadb::MakeLinkStatements(settings, statements) ||
        !lxd::mediadb::MakeConnectionString(settings, connectionString))
        return nullptr;
    std::unique_ptr<lxd::sql::Connection> connection =
        lxd::sql::Connect(connectionString, settings.loginTimeoutSeconds, diagnostic);
    lxd::bcini::WipeText(connectionString);
    if (!connection) {
        // The password went in UTF-8; the settings hold it in code page 1252.
        std::wstring wide = PCharToWstring(settings.password);
        std::string utf8 = lxu::WideToUtf8(wide);
        // Both encodings are masked because the text may quote either: "é" is the one byte E9 in
        // code page 1252 but C3 A9 in UTF-8.
        Mask(diagnostic.text, utf8);
        Mask(diagnostic.text, settings.password);
        lxd::bcini::WipeText(utf8);
        lxd::bcini::WipeText(wide);
        return nullptr;
    }
    return std::make_unique<LxsMediaBuildQuery>(std::move(connection), std::move(statements), priorityId);
}

LxsMediaBuildQuery::LxsMediaBuildQuery(std::unique_ptr<lxd::sql::Connection> connection,
                                       lxd::mediadb::LinkStatements statements, std::uint32_t priorityId)
    : m_connection(std::move(connection)), m_texts(std::move(statements)),
      m_priorityId(static_cast<std::int32_t>(priorityId)) {}

LxsMediaBuildQuery::~LxsMediaBuildQuery() = default;

bool LxsMediaBuildQuery::Run(bool general, std::uint32_t id, const std::function<bool(LxsMediaLink&)>& sink,
                             lxd::sql::Diagnostic& diagnostic) {
    diagnostic = {};
    // A reference to the member, so what Prepare returns is kept for later runs; after a failed
    // prepare it stays null and the next run tries again.
    std::unique_ptr<lxd::sql::Statement>& statement = general ? m_general : m_single;
    if (!statement) {
        statement = m_connection->Prepare(general ? m_texts.general : m_texts.single, kLinkColumns,
                                          kTextBytes, diagnostic);
        if (!statement) return false;
    }
    // The order follows the "?" marks of the statements: the priority id first, then the item's id
    // for the single form only.
    std::vector<std::int32_t> parameters{m_priorityId};
    if (!general) parameters.push_back(static_cast<std::int32_t>(id));
    bool ok = statement->Execute(parameters, diagnostic);
    std::vector<lxd::sql::Value> row;
    LxsMediaLink link;
    while (ok) {
        if (!statement->Fetch(row, diagnostic)) {
            // Fetch returns false both at the end of the rows and on failure; the end leaves the
            // state empty, so only then does the run count as good.
            ok = diagnostic.state.empty();
            break;
        }
        if (row.size() < kLinkColumns.size()) {
            diagnostic = {"HY000", 0, "fewer result columns than the links have"};
            ok = false;
            break;
        }
        link.id = row[0].isNull ? 0 : row[0].integer;
        // One link object serves all rows, so the flag of the previous row must not carry over.
        // The other fields are overwritten each time, which lets the sink move the texts out.
        link.truncated = false;
        TakeText(row[1], link.format, link.truncated);
        TakeText(row[2], link.folder, link.truncated);
        TakeText(row[3], link.file, link.truncated);
        // A sink that stops early is no failure: ok stays true.
        if (!sink(link)) break;
    }
    // Reached on every path after the prepare, a failed execute included, so the kept statement
    // has no open cursor when it is executed again.
    statement->CloseCursor();
    return ok;
}
