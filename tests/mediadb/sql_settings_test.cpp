// The database road's settings: the connection section with its defaults, the connection string
// (one attribute per key whatever the values hold), the values it refuses, and the statements,
// into which no configured name that is not a plain name may enter.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "mediadb/SqlLinkSettings.h"
#include "mediadb/SqlLinkStatements.h"
#include "mediadb_env.h"

namespace {

using lxd::mediadb::LinkStatements;
using lxd::mediadb::SqlLinkSettings;

// The attributes of a connection string, values unbraced; `count` gets how often each key came.
std::map<std::string, std::string> Attributes(const std::string& text, std::map<std::string, int>* count = nullptr) {
    // A repeated key overwrites its earlier value here, so only the count can reveal a duplicate.
    std::map<std::string, std::string> found;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t equals = text.find('=', at);
        // A rest without an equals sign is no attribute and ends the parse.
        if (equals == std::string::npos) break;
        const std::string key = text.substr(at, equals - at);
        std::string value;
        std::size_t next = equals + 1;
        if (next < text.size() && text[next] == '{') {
            // Inside braces a semicolon or an equals sign is part of the value, and only a single
            // closing brace ends it. From {a}}b} the loop takes a, reads the doubled brace as one,
            // takes b and stops at the last brace, which gives a}b.
            for (++next; next < text.size(); ++next) {
                if (text[next] == '}') {
                    if (next + 1 < text.size() && text[next + 1] == '}') {
                        value += '}';
                        ++next;
                        continue;
                    }
                    // Steps over the closing brace so that the semicolon after it is the next
                    // character looked at.
                    ++next;
                    break;
                }
                value += text[next];
            }
        } else {
            // An unbraced value runs to the next semicolon, or to the end of the text when there
            // is none.
            const std::size_t end = text.find(';', next);
            value = text.substr(next, end == std::string::npos ? std::string::npos : end - next);
            next = end == std::string::npos ? text.size() : end;
        }
        found[key] = value;
        if (count) ++(*count)[key];
        // Skips the separator; without it the next key would begin with a semicolon.
        at = next < text.size() && text[next] == ';' ? next + 1 : next;
    }
    return found;
}

class SqlSettings : public ::testing::Test {
protected:
    // The connection section of the chosen database "Main" with these lines after the four
    // values of the compiler's settings.
    void Section(const std::string& lines, const std::string& password = "pw",
                 const std::string& database = "links") const {
        env_.WriteCompilerIni({}, {});
        // The section is appended to the INI written just above. The password is stored as plain
        // text here, and an empty one leaves out its line rather than writing an empty value. The
        // extra lines need their own line ends.
        std::ofstream(env_.CompilerIni(), std::ios::binary | std::ios::app)
            << "[Main Media DB Connection]\r\nServer=db.example\r\nDatabase=" << database
            << "\r\nUserId=reader\r\n"
            << (password.empty() ? "" : "Password=" + password + "\r\n") << lines;
    }
    // The connection string of the section; empty when the settings or the string are refused.
    static std::string ConnectionString() {
        // Reads the INI afresh on each call, so it reflects the latest Section(). An empty result
        // does not tell which of the two steps refused.
        SqlLinkSettings settings;
        std::string text;
        if (!lxd::mediadb::ReadSqlLinkSettings(settings) || !lxd::mediadb::MakeConnectionString(settings, text))
            return {};
        return text;
    }
    // When the settings are refused, out is not touched and may still hold the texts of an earlier
    // call, so the result has to be checked before they are read.
    static bool Statements(LinkStatements& out) {
        SqlLinkSettings settings;
        return lxd::mediadb::ReadSqlLinkSettings(settings) && lxd::mediadb::MakeLinkStatements(settings, out);
    }

    mdbtest::MediaDBEnv env_;
};

TEST_F(SqlSettings, MissingKeysHaveTheirDefaults) {
    Section("");
    SqlLinkSettings settings;
    ASSERT_TRUE(lxd::mediadb::ReadSqlLinkSettings(settings));
    EXPECT_EQ(15u, settings.loginTimeoutSeconds);
    EXPECT_FALSE(settings.tableForm);
    std::string text;
    ASSERT_TRUE(lxd::mediadb::MakeConnectionString(settings, text));
    std::map<std::string, int> count;
    const auto attributes = Attributes(text, &count);
    // The whole map is compared, so an attribute too many fails just like a missing one. PORT is
    // absent because the section names no port.
    const std::map<std::string, std::string> expected = {
        {"DRIVER", "FreeTDS"}, {"SERVER", "db.example"}, {"DATABASE", "links"},   {"UID", "reader"},
        {"PWD", "pw"},         {"TDS_Version", "7.4"},   {"ClientCharset", "UTF-8"}, {"Encryption", "require"}};
    EXPECT_EQ(expected, attributes);
    // The map keeps one value per key and would hide a repeated one, so the counts are checked
    // apart.
    for (const auto& [key, n] : count)
        EXPECT_EQ(1, n) << key;

    LinkStatements statements;
    ASSERT_TRUE(lxd::mediadb::MakeLinkStatements(settings, statements));
    // Without Source=table the statements call procedures: one parameter marker for the whole
    // list, two for a single item.
    EXPECT_EQ("exec Dbo.BC_GeneralMediaLinks ?", statements.general);
    EXPECT_EQ("exec Dbo.BC_MediaLinksForBook ? , ?", statements.single);
}

// Put in unbraced, this password would end at its semicolon and bring a second DRIVER attribute
// with it.
TEST_F(SqlSettings, ValuesAreBracedSoThatNoneAddsAnAttribute) {
    Section("Driver=SQLite3\r\nPort=1433\r\nTDSVersion=7.3\r\nEncryption=Off\r\nLoginTimeout=3\r\n",
            "p;DRIVER={x}", "a}b");
    SqlLinkSettings settings;
    ASSERT_TRUE(lxd::mediadb::ReadSqlLinkSettings(settings));
    EXPECT_EQ(3u, settings.loginTimeoutSeconds);
    std::string text;
    ASSERT_TRUE(lxd::mediadb::MakeConnectionString(settings, text));
    // The value ends in a brace, which is doubled, and the brace that closes the value follows,
    // hence three in a row. The opening brace inside the value stays single.
    EXPECT_NE(std::string::npos, text.find("PWD={p;DRIVER={x}}};"));
    EXPECT_NE(std::string::npos, text.find("DATABASE={a}}b};"));
    // A value without such characters goes as it is: some drivers take braces as its part.
    EXPECT_EQ(0u, text.find("DRIVER=SQLite3;"));
    std::map<std::string, int> count;
    auto attributes = Attributes(text, &count);
    EXPECT_EQ(1, count["DRIVER"]);
    // The eight attributes of the default string and PORT; the password and the database name add
    // none.
    EXPECT_EQ(9u, count.size());
    EXPECT_EQ("SQLite3", attributes["DRIVER"]);
    EXPECT_EQ("p;DRIVER={x}", attributes["PWD"]);
    EXPECT_EQ("a}b", attributes["DATABASE"]);
    EXPECT_EQ("1433", attributes["PORT"]);
    EXPECT_EQ("7.3", attributes["TDS_Version"]);
    // The word is written as Off in the section and comes out in lower case.
    EXPECT_EQ("off", attributes["Encryption"]);

    // Code page 1252 values go as UTF-8.
    Section("", "p\xE4ss");
    // The single byte E4 becomes the two bytes C3 A4.
    EXPECT_EQ("p\xC3\xA4ss", Attributes(ConnectionString())["PWD"]);
}

// Each case departs from an accepted section in one point, so that point alone accounts for the
// refusal.
TEST_F(SqlSettings, ValuesThatCannotBePassedSafelyAreRefused) {
    struct Case {
        const char* what;
        std::string lines, password;
    } cases[] = {
        {"a control character in the password", "", std::string("pw\x01x")},
        {"a tab in the driver", "Driver=Free\tTDS\r\n", "pw"},
        {"a port that is not digits", "Port=14a3\r\n", "pw"},
        {"a negative port", "Port=-1\r\n", "pw"},
        {"a TDS version without its minor", "TDSVersion=7\r\n", "pw"},
        {"a TDS version with a word", "TDSVersion=7.x\r\n", "pw"},
        {"a TDS version of three parts", "TDSVersion=7.4.1\r\n", "pw"},
        {"another encryption word", "Encryption=maybe\r\n", "pw"},
        {"a login timeout that is not digits", "LoginTimeout=soon\r\n", "pw"},
        {"another source", "Source=view\r\n", "pw"},
        {"no password", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Section(c.lines, c.password);
        EXPECT_EQ("", ConnectionString());
    }
    // The counterpart: well-formed values for the same keys are accepted, and the word for the
    // source may be written with a capital.
    Section("Port=1433\r\nTDSVersion=8.0\r\nEncryption=request\r\nSource=Table\r\n");
    EXPECT_NE("", ConnectionString());
}

// A parameter marker can stand for a value but not for a table or column name. The configured
// names therefore become part of the statement text, and the check on them is what keeps other SQL
// out.
TEST_F(SqlSettings, TheTableFormTakesOnlyPlainNames) {
    Section("Source=table\r\n");
    LinkStatements statements;
    ASSERT_TRUE(Statements(statements));
    EXPECT_EQ("SELECT MediaId, Format, Folder, FileName FROM MediaLinks WHERE PriorityId = ? ORDER BY MediaId",
              statements.general);
    EXPECT_EQ("SELECT MediaId, Format, Folder, FileName FROM MediaLinks WHERE PriorityId = ? AND MediaId = ? "
              "ORDER BY MediaId",
              statements.single);

    // These names sit at the edges of what is allowed: one dot in the table name, a leading
    // underscore, a digit after the first character, and a length of 64.
    Section("Source=table\r\nLinksTable=media.Links\r\nIdColumn=Item\r\nFormatColumn=Kind\r\nFolderColumn=_dir\r\n"
            "FileColumn=Name2\r\nPriorityColumn=" +
            std::string(64, 'P') + "\r\n");
    ASSERT_TRUE(Statements(statements));
    EXPECT_EQ("SELECT Item, Kind, _dir, Name2 FROM media.Links WHERE " + std::string(64, 'P') +
                  " = ? AND Item = ? ORDER BY Item",
              statements.single);

    // Among the refused are a second dot, an empty part before the dot, a leading digit, a blank
    // and a letter outside ASCII. The last entry is split into two literals because the d of the
    // second would otherwise be read as a further digit of the hex escape.
    const char* refused[] = {
        "LinksTable=MediaLinks; DROP TABLE MediaLinks",
        "IdColumn=MediaId--",
        "FormatColumn=Format,Folder",
        "FolderColumn=[Folder]",
        "FileColumn=2nd",
        "LinksTable=a.b.c",
        "LinksTable=.Links",
        "PriorityColumn=Priority Id",
        "IdColumn=M\xE9" "dia",
    };
    for (const char* line : refused) {
        SCOPED_TRACE(line);
        Section(std::string("Source=table\r\n") + line + "\r\n");
        EXPECT_FALSE(Statements(statements));
    }
    // One character more than the name of 64 accepted above, which pins the limit between the two.
    Section("Source=table\r\nPriorityColumn=" + std::string(65, 'P') + "\r\n");
    EXPECT_FALSE(Statements(statements));
    // The procedures' texts are fixed: the table form's names do not reach them.
    Section("IdColumn=MediaId--\r\n");
    ASSERT_TRUE(Statements(statements));
    EXPECT_EQ("exec Dbo.BC_MediaLinksForBook ? , ?", statements.single);
}

} // namespace
