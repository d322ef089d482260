// The release check and the update download against a real HTTP server on 127.0.0.1.
#include "release_check.h"

#include "package_signature.h"
#include "packages.h"
#include "test_http_server.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// The arguments fill %1 and %2 with the versions and %3 and %4 with the addresses, which sit in a
// different order in the text.
QByteArray releaseXml(const char* sys, const char* db, const QString& sysUrl = QStringLiteral("無更新"),
                      const QString& dbUrl = QStringLiteral("無更新")) {
    return (QStringLiteral("<r><release id=\"r\"><sys_version>%1</sys_version><sys_download_url>%3</sys_download_url>"
                           "<db_version>%2</db_version><db_download_url>%4</db_download_url></release></r>")
                .arg(QString::fromUtf8(sys), QString::fromUtf8(db), sysUrl, dbUrl))
        .toUtf8();
}

// The two identifiers are the ones runReleaseCheck compares for the pages and the pictures
// packages.
QByteArray infoXml(const char* html, const char* images) {
    return QByteArray("<i><info><HTML_release_id>") + html + "</HTML_release_id><HTML_images_release_id>" + images +
           "</HTML_images_release_id></info></i>";
}

class ReleaseCheck : public ::testing::Test {
protected:
    // Installed and latest releases start equal, so no update is due unless a test changes one;
    // folder is the release-information address the served paths sit under.
    void SetUp() override {
        test::writeFile(p("installedXML/CurrentVersion.xml"), releaseXml("1.0", "5"));
        test::writeFile(p("installedXML/information.xml"), infoXml("1", "1"));
        test::writeFile(p("last_release_XML/LastVersion.xml"), releaseXml("1.0", "5"));
        QDir().mkpath(p("upgrade_zip"));
        folder = server.base() + QStringLiteral("TelvoraSystem_Release/last_release_XML");
    }
    QString p(const QString& rel) const { return dir.filePath(rel); }
    InstallDir install() const { return InstallDir(dir.path()); }
    void serve(const char* file, QByteArray body) {
        server.answer(QByteArray("/TelvoraSystem_Release/last_release_XML/") + file, {200, std::move(body), {}});
    }

    QTemporaryDir dir;
    test::HttpServer server;
    QString folder;
};

}  // namespace

TEST_F(ReleaseCheck, WithoutAServerOnlyTheLocalFilesCount) {
    // A newer system version with a download address is enough for an update when only local files
    // count.
    test::writeFile(p("last_release_XML/LastVersion.xml"), releaseXml("1.1", "5", "http://x/s.zip"));
    const ReleaseCheckResult r = runReleaseCheck(install(), QString());
    EXPECT_FALSE(r.fetchFailed);
    EXPECT_FALSE(r.error) << r.error->toStdString();
    EXPECT_TRUE(r.decision.updateAvailable);
    EXPECT_EQ(r.decision.sysDL, 1);
    // No request reached the server, so the empty address really skipped the network.
    EXPECT_TRUE(server.paths.isEmpty());
}

TEST_F(ReleaseCheck, NoNetworkKeepsThePreviousInformation) {
    test::writeFile(p("last_release_XML/LastVersion.xml"), releaseXml("1.1", "5"));
    // A refused connection and a 404 (nothing served under folder) both count as a failed fetch,
    // and the backup restores LastVersion.xml each time.
    for (const QString& address : {QStringLiteral("http://127.0.0.1:%1/x").arg(test::closedPort()), folder /* 404 */}) {
        const ReleaseCheckResult r = runReleaseCheck(install(), address);
        EXPECT_TRUE(r.fetchFailed) << address.toStdString();
        EXPECT_FALSE(r.error);
        EXPECT_EQ(test::readFile(p("last_release_XML/LastVersion.xml")), releaseXml("1.1", "5"));
        EXPECT_TRUE(r.decision.updateAvailable);
    }
    // With no earlier copy to fall back on, the empty file left by the fetch is an error to report.
    QFile::remove(p("last_release_XML/LastVersion.xml"));
    QFile::remove(p("last_release_XML/LastVersion.sav"));
    const ReleaseCheckResult r = runReleaseCheck(install(), folder);
    EXPECT_TRUE(r.fetchFailed);
    ASSERT_TRUE(r.error);
    // The error names the file because readInfoFile prefixes the path.
    EXPECT_TRUE(r.error->contains(u"LastVersion.xml")) << r.error->toStdString();
}

TEST_F(ReleaseCheck, OnlyThePicturesPackageChanged) {
    serve("LastVersion.xml", releaseXml("1.0", "5"));
    // Only the pictures identifier changes, from 1 to 2, so only HTML_images.zip is fetched.
    serve("information.xml", infoXml("1", "2"));
    QTemporaryDir scratch;
    ASSERT_TRUE(test::writeZip(scratch.filePath("images.zip"), {{"logo.png", "png"}}));
    serve("HTML_images.zip", test::readFile(scratch.filePath("images.zip")));
    const ReleaseCheckResult r = runReleaseCheck(install(), folder);
    EXPECT_FALSE(r.fetchFailed);
    EXPECT_FALSE(r.error) << r.error->toStdString();
    EXPECT_TRUE(r.pagesUpdated);
    EXPECT_FALSE(server.paths.contains("/TelvoraSystem_Release/last_release_XML/HTML.zip"));
    // The pictures land in HAN_images under the installation root, the folder the check uses for
    // page pictures.
    EXPECT_EQ(test::readFile(p("HAN_images/logo.png")), "png");
    // The new information file is installed, so the next check compares against identifier 2.
    EXPECT_EQ(test::readFile(p("installedXML/information.xml")), infoXml("1", "2"));
    EXPECT_FALSE(r.decision.updateAvailable);

    // A page package that cannot be fetched is an error, and the installed identifiers stay.
    serve("information.xml", infoXml("2", "2"));
    // HTML.zip is not served, so the refresh of the pages package fails.
    const ReleaseCheckResult failed = runReleaseCheck(install(), folder);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(test::readFile(p("installedXML/information.xml")), infoXml("1", "2"));
}

TEST_F(ReleaseCheck, DownloadsThePackagesWithTheirSignaturesAndChecksTheirSizes) {
    const QByteArray sys(300000, 's'), db(200000, 'd');
    const QString base = server.base();
    server.answer("/p/sys.zip", {200, sys, {}});
    server.answer("/p/sys.zip.sig", {200, QByteArray(64, 'x'), {}});
    server.answer("/p/db.zip", {200, db, {}, -1, 1});  // cut short once, complete on the retry
    server.answer("/p/db.zip.sig", {200, QByteArray(64, 'y'), {}});
    ReleaseDecision d;
    d.sysDL = d.dbDL = 1;
    d.sysUrl = base + "p/sys.zip";
    d.dbUrl = base + "p/db.zip";
    QStringList events;
    DownloadEvents e;
    int lastPercent = -1;
    e.progress = [&](int percent, qint64) { lastPercent = percent; };
    e.retrying = [&](const QString& target) { events << "retry " + QFileInfo(target).fileName(); };
    e.failedTwice = [&](bool database) { events << (database ? "db failed" : "sys failed"); };
    e.packageDone = [&](bool database) { events << (database ? "db done" : "sys done"); };
    DownloadResult r = downloadUpdate(install(), d, e);
    EXPECT_EQ(r.outcome, DownloadOutcome::Complete) << r.error.toStdString();
    // The program package passes first time; the database package's cut-short first transfer is
    // retried rather than reported as an error.
    EXPECT_EQ(events, (QStringList{"sys done", "retry Telvora_db_upgrade.zip", "db done"}));
    // downloadFile's final call always reports 100.
    EXPECT_EQ(lastPercent, 100);
    EXPECT_EQ(test::readFile(p("upgrade_zip/Telvora_sys_upgrade.zip")), sys);
    EXPECT_EQ(test::readFile(p("upgrade_zip/Telvora_db_upgrade.zip")), db);
    EXPECT_EQ(test::readFile(p("upgrade_zip/Telvora_db_upgrade.zip.sig")), QByteArray(64, 'y'));

    // The database package fails twice (a wrong size announced, then no signature): both packages go.
    server.answer("/p/db.zip", {200, db, {}, 300001});
    events.clear();
    r = downloadUpdate(install(), d, e);
    EXPECT_EQ(r.outcome, DownloadOutcome::Incomplete);
    EXPECT_EQ(events, (QStringList{"sys done", "retry Telvora_db_upgrade.zip", "db failed"}));
    // Both packages and their signatures are gone: the database's after its second failure, the
    // program's because the two belong together.
    EXPECT_EQ(QDir(p("upgrade_zip")).entryList(QDir::Files), QStringList());

    server.answer("/p/db.zip", {200, db, {}});
    // The database package itself is fine, but a 404 on its signature fails each check without a
    // transfer error.
    server.answer("/p/db.zip.sig", {404, "gone", {}});
    d.sysDL = 0;
    events.clear();
    r = downloadUpdate(install(), d, e);
    EXPECT_EQ(r.outcome, DownloadOutcome::Incomplete);
    // With sysDL 0 no program events appear.
    EXPECT_EQ(events, (QStringList{"retry Telvora_db_upgrade.zip", "db failed"}));

    // Code "00": nothing is transferred and the completion check fails.
    d.dbDL = 0;
    // No request is made when neither package is due.
    const int requests = server.paths.size();
    r = downloadUpdate(install(), d, e);
    EXPECT_EQ(r.code, u"00");
    EXPECT_EQ(r.outcome, DownloadOutcome::Incomplete);
    EXPECT_EQ(server.paths.size(), requests);

    // A refused connection is a transfer error, reported by the caller.
    d.sysDL = 1;
    // A refused connection announces no size, so its error is not cleared and ends the download.
    d.sysUrl = QStringLiteral("http://127.0.0.1:%1/sys.zip").arg(test::closedPort());
    r = downloadUpdate(install(), d, e);
    EXPECT_EQ(r.outcome, DownloadOutcome::TransferError);
    EXPECT_FALSE(r.error.isEmpty());
}
