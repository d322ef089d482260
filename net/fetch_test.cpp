/*
 * Runs FetchToFile against a local test HTTP server and against unreachable or unusable addresses,
 * checking the returned flag, the file left on disk and the User-Agent sent.
 */
#include "fetch.h"

#include "test_http_server.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

TEST(FetchToFile, AnswersOfAServer) {
    test::HttpServer server;
    server.answer("/ok", {200, "body", {}});
    server.answer("/empty", {200, "", {}});
    server.answer("/r1", {302, "", "/r2"});
    server.answer("/r2", {301, "", "/ok"});
    // This path redirects to itself, so the redirect limit ends it as a failure.
    server.answer("/loop", {302, "", "/loop"});
    QTemporaryDir tmp;
    const QString target = tmp.filePath("out.bin");
    const struct {
        const char* path;
        bool ok;
        QByteArray file;
    } cases[] = {
        {"ok", true, "body"},  {"empty", false, ""}, {"missing", false, ""},
        {"r1", true, "body"},  {"loop", false, ""},
    };
    // Each case starts from a file holding old text, so the checks show the fetch truncates it
    // whatever the outcome.
    for (const auto& c : cases) {
        test::writeFile(target, "old content");
        EXPECT_EQ(FetchToFile(server.base() + c.path, target), c.ok) << c.path;
        EXPECT_TRUE(QFile::exists(target)) << c.path;
        // Content is compared only where it is known: the body on success, and nothing for /empty,
        // which fails only because the file ends with zero bytes.
        if (c.ok || QByteArray(c.path) == "empty") EXPECT_EQ(test::readFile(target), c.file) << c.path;
        EXPECT_FALSE(test::readFile(target).contains("old")) << c.path;
    }
    ASSERT_FALSE(server.userAgents.isEmpty());
    EXPECT_EQ(server.userAgents.front(), "Mozilla/4.0, Indy Library (Windows; en-US)");
}

TEST(FetchToFile, FailuresWithoutAnAnswer) {
    QTemporaryDir tmp;
    const QString target = tmp.filePath("out.bin");
    // A refused connection fails, yet the file exists because it was created before the request.
    EXPECT_FALSE(FetchToFile(QStringLiteral("http://127.0.0.1:%1/x").arg(test::closedPort()), target));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(FetchToFile(QString(), target));
    EXPECT_FALSE(FetchToFile(QStringLiteral("http://127.0.0.1/"), QString()));
    // A target in a missing folder fails at the open, before any request.
    EXPECT_FALSE(FetchToFile(QStringLiteral("http://127.0.0.1/"), tmp.filePath("no/such/folder/x")));

    // A server that accepts but never answers: the read time-out ends the wait.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost);
    FetchOptions quick;
    quick.timeoutMs = 300;
    EXPECT_FALSE(FetchToFile(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort()), target, quick));
}
