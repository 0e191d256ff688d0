// Downloads against the test's own servers on 127.0.0.1: what arrives, where it is written, what
// is refused, and what each site is told.
#include "lxu/internet.h"

#include "local_web_server.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testweb::LocalWebServer;
using testweb::ScopedInternetSettings;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

struct ProgressLog {
    std::vector<std::pair<DWORD, DWORD>> calls;
    int stopAtCall = 0; // 0: never stop
};

bool Record(DWORD current, DWORD total, void* context) {
    auto* log = static_cast<ProgressLog*>(context);
    log->calls.emplace_back(current, total);
    return log->stopAtCall == 0 || static_cast<int>(log->calls.size()) < log->stopAtCall;
}

class InternetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string big(10000, 'x');
        server_.Serve("/page.html", "<html><title>t</title></html>");
        server_.Serve("/big.bin", big, "application/octet-stream");
        server_.Serve("/missing", "not here", "text/html", 404);
        server_.Routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/sub/target.html");
        });
        server_.Serve("/sub/target.html", "target");
        server_.Routes().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        ASSERT_TRUE(server_.Start());
    }

    bool Fetch(const std::string& path, std::string& content) {
        LxuInetCopy connection;
        return connection.AccessSite(Wide(server_.Url(path)), L"", L"", true, nullptr) &&
               connection.DownLoadToMemory(content);
    }

    LocalWebServer server_;
    lxdtest::TempDir dir_;
};

TEST_F(InternetTest, DownloadsToMemoryAndFollowsRedirectsToTheirEffectiveAddress) {
    std::string content;
    ASSERT_TRUE(Fetch("/page.html", content));
    EXPECT_EQ(content, "<html><title>t</title></html>");

    LxuInetCopy connection;
    ASSERT_TRUE(connection.AccessSite(Wide(server_.Url("/moved")), L"", L"", true, nullptr));
    ASSERT_TRUE(connection.DownLoadToMemory(content));
    EXPECT_EQ(content, "target");
    EXPECT_EQ(connection.EffectiveAddress(), server_.Url("/sub/target.html"));
    EXPECT_EQ(connection.LastStatus(), 200);
}

TEST_F(InternetTest, FailedDownloadsLeaveNothing) {
    ScopedInternetSettings settings({"MaxRedirects=5", "MaxResourceBytes=4096"});
    const std::filesystem::path target = dir_.path() / "file.bin";
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {{"/big.bin", false}, {"/missing", false}, {"/loop", false}, {"/page.html", true}};
    for (const Case& c : cases) {
        LxuInetCopy connection;
        ASSERT_TRUE(connection.AccessSite(Wide(server_.Url(c.path)), L"", L"", true, nullptr));
        EXPECT_EQ(connection.DownLoadToLocalFile(target.wstring()), c.ok) << c.path;
        EXPECT_EQ(std::filesystem::exists(target), c.ok) << c.path;
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part")) << c.path;
        std::filesystem::remove(target);
    }
    // The loop was followed five times after the first request, then given up.
    EXPECT_EQ(server_.Requests("/loop"), 6);
}

TEST_F(InternetTest, ProgressComesInBlocksAndFalseCancels) {
    ProgressLog log;
    LxuInetCopy connection;
    connection.SetCallback(&Record, &log);
    connection.SetTransferBlock(1024);
    ASSERT_TRUE(connection.AccessSite(Wide(server_.Url("/big.bin")), L"", L"", true, nullptr));
    std::string content;
    ASSERT_TRUE(connection.DownLoadToMemory(content));
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.back(), std::make_pair(DWORD{10000}, DWORD{10000}));
    for (std::size_t i = 1; i + 1 < log.calls.size(); ++i)
        EXPECT_GE(log.calls[i].first - log.calls[i - 1].first, 1024u);

    ProgressLog stopping;
    stopping.stopAtCall = 1;
    connection.SetCallback(&Record, &stopping);
    const std::filesystem::path target = dir_.path() / "cancelled.bin";
    EXPECT_FALSE(connection.DownLoadToLocalFile(target.wstring()));
    EXPECT_TRUE(connection.IsCancelled());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST_F(InternetTest, OnlyHttpAndHttpsOnTheRecordedSite) {
    LxuInetCopy connection;
    for (const std::wstring address : {L"file:///etc/hostname", L"/etc/hostname", L"ftp://127.0.0.1/x", L"page.html",
                                       L"javascript:alert(1)"})
        EXPECT_FALSE(connection.AccessSite(address, L"", L"", true, nullptr)) << address;
    EXPECT_FALSE(connection.OpenFile(Wide(server_.Url("/page.html")), false, true, nullptr));

    ASSERT_TRUE(connection.AccessSite(Wide(server_.Url("/page.html")), L"", L"", true, nullptr));
    EXPECT_TRUE(connection.OpenFile(Wide(server_.Url("/big.bin")), false, true, nullptr));
    EXPECT_FALSE(connection.OpenFile(L"http://127.0.0.2:" + std::to_wstring(server_.Port()) + L"/big.bin", false, true,
                                     nullptr));
    EXPECT_FALSE(connection.OpenFile(L"https://127.0.0.1:" + std::to_wstring(server_.Port()) + L"/big.bin", false,
                                     true, nullptr));
    EXPECT_FALSE(connection.OpenFile(L"file:///etc/hostname", false, true, nullptr));
}

TEST_F(InternetTest, CredentialsGoToTheRecordedSiteAlone) {
    LocalWebServer other;
    other.Serve("/x", "other");
    ASSERT_TRUE(other.Start());
    const std::string elsewhere = other.Url("/x");
    server_.Routes().Get("/away", [elsewhere](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(elsewhere);
    });

    LxuInetCopy connection;
    ASSERT_TRUE(connection.AccessSite(Wide(server_.Url("/page.html")), L"reader", L"secret", true, nullptr));
    std::string content;
    ASSERT_TRUE(connection.DownLoadToMemory(content));
    ASSERT_TRUE(connection.OpenFile(Wide(server_.Url("/away")), false, true, nullptr));
    ASSERT_TRUE(connection.DownLoadToMemory(content));
    EXPECT_EQ(content, "other");

    const auto own = server_.Authorizations();
    ASSERT_EQ(own.size(), 2u);
    for (const std::string& header : own) EXPECT_EQ(header, "Basic cmVhZGVyOnNlY3JldA==");
    for (const std::string& header : other.Authorizations()) EXPECT_EQ(header, "");
}

TEST_F(InternetTest, StalledTransferIsAbandoned) {
    server_.Routes().Get("/stall", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset == 0) {
                sink.write("a", 1);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            sink.done();
            return true;
        });
    });
    ScopedInternetSettings settings({"LowSpeedTime=1", "LowSpeedLimit=1"});
    std::string content;
    EXPECT_FALSE(Fetch("/stall", content));
}

TEST_F(InternetTest, AProcessKilledMidTransferLeavesNoTarget) {
    // A resource that trickles in, so that the transfer is surely under way when the kill comes.
    server_.Routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 400000) {
                sink.done();
                return true;
            }
            const std::string block(4000, 'y');
            sink.write(block.data(), block.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return true;
        });
    });
    const std::filesystem::path target = dir_.path() / "slow.bin";
    const std::filesystem::path part = target.string() + ".part";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LxuInetCopy connection;
        connection.AccessSite(Wide(server_.Url("/slow")), L"", L"", true, nullptr);
        connection.DownLoadToLocalFile(target.wstring());
        _exit(0);
    }
    for (int i = 0; i < 500 && !(std::filesystem::exists(part) && std::filesystem::file_size(part) > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(std::filesystem::exists(target));

    // The next download over the leftover temporary file completes and cleans it up.
    LxuInetCopy connection;
    ASSERT_TRUE(connection.AccessSite(Wide(server_.Url("/big.bin")), L"", L"", true, nullptr));
    ASSERT_TRUE(connection.DownLoadToLocalFile(target.wstring()));
    EXPECT_EQ(std::filesystem::file_size(target), 10000u);
    EXPECT_FALSE(std::filesystem::exists(part));
}

TEST(InternetTls, VerifiesAgainstTheSystemOrTheNamedCertificates) {
    lxdtest::TempDir dir;
    std::string cert, key;
    ASSERT_TRUE(testweb::MakeTestCertificate(dir.str(), cert, key));
    LocalWebServer server(cert, key);
    server.Serve("/secure", "sealed");
    ASSERT_TRUE(server.Start());

    std::string content;
    {
        ScopedInternetSettings settings({});
        LxuInetCopy connection;
        ASSERT_TRUE(connection.AccessSite(Wide(server.Url("/secure")), L"", L"", true, nullptr));
        EXPECT_FALSE(connection.DownLoadToMemory(content));
    }
    ScopedInternetSettings settings({"CAFile=" + cert});
    LxuInetCopy connection;
    ASSERT_TRUE(connection.AccessSite(Wide(server.Url("/secure")), L"", L"", true, nullptr));
    ASSERT_TRUE(connection.DownLoadToMemory(content));
    EXPECT_EQ(content, "sealed");
}

TEST(WebAddress, ReferencesResolveAgainstTheirDocument) {
    struct Case {
        const char* base;
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"http://h.test/moved/", "img/x.gif", "http://h.test/moved/img/x.gif"},
        {"http://h.test/sub/f.html", "../a.gif#top", "http://h.test/a.gif"},
        {"http://h.test/sub/f.html", "//o.test/b.css", "http://o.test/b.css"},
        {"http://h.test/a/b", "/c d.gif", "http://h.test/c%20d.gif"},
        {"https://h.test/", "?n=2", "https://h.test/?n=2"},
        {"http://h.test/", "file:///etc/hostname", "file:///etc/hostname"},
    };
    for (const Case& c : cases) EXPECT_EQ(lxu::ResolveWebAddress(c.base, c.reference), c.resolved) << c.reference;

    EXPECT_EQ(lxu::WebSiteOf("HTTP://H.Test/x"), "http://h.test:80");
    EXPECT_EQ(lxu::WebSiteOf("https://h.test:8443/"), "https://h.test:8443");
    EXPECT_EQ(lxu::WebSiteOf("file:///etc/hostname"), "");
    EXPECT_EQ(lxu::WebSiteOf("ftp://h.test/"), "");
}

TEST(InternetSettingsFile, LeftOutOrUnreadableValuesKeepTheirDefaults) {
    ScopedInternetSettings settings({"ConnectTimeout=3", "MaxResourceBytes=abc", "MaxNestingDepth=-1"});
    const lxu::InternetSettings read = lxu::ReadInternetSettings();
    EXPECT_EQ(read.connectTimeoutSeconds, 3);
    EXPECT_EQ(read.maxResourceBytes, 32ull << 20);
    EXPECT_EQ(read.maxNestingDepth, 8);
    EXPECT_EQ(read.maxSavingResources, 500u);
}

} // namespace
