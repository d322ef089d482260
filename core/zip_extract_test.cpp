/*
 * Tests safeEntryPath against a table of names, then tests UnzipToFolder on archives built by
 * test::writeZip inside temporary folders. The cases cover a mixed archive with escaping and link
 * entries, then damaged, truncated, empty and missing archives. They also cover archives refused
 * whole for clashes or limits, a compression bomb, and leftover staging. The failing cases check
 * that the target holds what it held before and that no staging folder remains.
 */
#include "zip_extract.h"

#include "packages.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

// "./C:/x" is refused despite its leading "." because of the colon, "COM10" is kept because device
// names take one digit, and "./" cleans to nothing.
TEST(ZipExtract, EntryPathsThatStayInside) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"a.txt", "a.txt"},        {"Article_Spell/good.jpg", "Article_Spell/good.jpg"},
        {"./a//b.txt", "a/b.txt"}, {"dir\\file.txt", "dir/file.txt"},
        {"../evil", ""},           {"a/../../evil", ""},
        {"/etc/passwd", ""},       {"C:/Windows/x", ""},
        {"\\\\server\\x", ""},     {"a/..", ""},
        {"./C:/x", ""},            {"a/b:stream", ""},
        {"CON", ""},               {"dir/aux.txt", ""},
        {"lpt1", ""},              {"COM10", "COM10"},
        {"console.txt", "console.txt"}, {"name.", ""},
        {"name ", ""},             {"a\nFROM:fake", ""},
        {"a\x7f", ""},            {"what?", ""},
        {"./", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(safeEntryPath(QString::fromUtf8(c.name)), QString::fromUtf8(c.safe)) << c.name;
}

TEST(ZipExtract, ExtractsIntoTheFolderAndSkipsWhatWouldLeaveIt) {
    QTemporaryDir tmp;
    const QString zip = tmp.filePath("p.zip");
    // The old "Telvora" file written below must be replaced. "../escape.txt" and "link" are
    // expected among the skipped entries.
    ASSERT_TRUE(test::writeZip(zip, {{"Telvora", "program"},
                                     {"Article_Spell/", ""},
                                     {"Article_Spell/good.jpg", "jpg"},
                                     {"../escape.txt", "no"},
                                     {"link", "/etc/passwd", true}}));
    const QString target = tmp.filePath("out");
    test::writeFile(target + "/Telvora", "old");
    UnzipResult r = UnzipToFolder(zip, target);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(test::readFile(target + "/Telvora"), "program");
    EXPECT_EQ(test::readFile(target + "/Article_Spell/good.jpg"), "jpg");
    EXPECT_FALSE(QFile::exists(tmp.filePath("escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(target + "/link"));
    // The folder entry "Article_Spell/" is neither skipped nor extracted, and the skipped names
    // keep archive order.
    EXPECT_EQ(r.skipped, (QStringList{"../escape.txt", "link"}));
    // Listing the temporary folder proves both that nothing escaped beside the target and that
    // staging was cleaned up.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"out", "p.zip"}));  // no staging folder left behind
}

TEST(ZipExtract, DamagedOrForeignArchivesLeaveTheTargetUntouched) {
    QTemporaryDir tmp;
    const QString good = tmp.filePath("good.zip");
    ASSERT_TRUE(test::writeZip(good, {{"a.txt", QByteArray(5000, 'a')}, {"b.txt", QByteArray(5000, 'b')}}));
    QByteArray bytes = test::readFile(good);

    QByteArray corrupt = bytes;
    corrupt[100] = corrupt[100] ^ 0x55;  // inside the first entry's data: its checksum fails
    const QString truncated = tmp.filePath("truncated.zip");
    const QString damaged = tmp.filePath("damaged.zip");
    const QString notZip = tmp.filePath("not.zip");
    // Half the bytes lose the end of the archive, so the open itself fails.
    test::writeFile(truncated, bytes.left(bytes.size() / 2));
    test::writeFile(damaged, corrupt);
    // An empty file takes the "empty" path; "missing.zip" is never written and takes the
    // machine-failure path.
    test::writeFile(notZip, "");
    for (const QString& archive : {truncated, damaged, notZip, tmp.filePath("missing.zip")}) {
        const QString target = tmp.filePath("target");
        test::writeFile(target + "/a.txt", "before");
        UnzipResult r = UnzipToFolder(archive, target);
        EXPECT_FALSE(r.ok) << archive.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(test::readFile(target + "/a.txt"), "before");
        // No b.txt shows that nothing of a failed archive is partly installed.
        EXPECT_FALSE(QFile::exists(target + "/b.txt"));
    }
}

TEST(ZipExtract, ArchivesThatCannotInstallWholeInstallNothing) {
    QTemporaryDir tmp;
    const struct {
        const char* what;
        std::vector<test::ZipEntry> entries;
        // {} takes the default limits. "unpacks too large" sets maxUnpackedBytes to 100,000
        // against 200,000 bytes of content, and "too many entries" allows 2 entries against 3.
        UnzipLimits limits;
    } cases[] = {
        {"a file twice", {{"z", "new"}, {"a", "1"}, {"./a", "2"}}, {}},
        {"a file twice, backslash", {{"z", "new"}, {"a", "1"}, {"a\\", "2"}}, {}},
        {"a file twice, other case", {{"z", "new"}, {"a", "1"}, {"A", "2"}}, {}},
        {"a file and a folder", {{"z", "new"}, {"a", "1"}, {"a/b", "2"}}, {}},
        {"a folder where the target has a file", {{"z", "new"}, {"old/b", "2"}}, {}},
        {"a file where the target has a folder", {{"z", "new"}, {"dir", "2"}}, {}},
        {"unpacks too large", {{"z", "new"}, {"big", QByteArray(200000, '\0')}}, {2'000'000'000, 10'000, 100'000, 200}},
        {"too many entries", {{"z", "new"}, {"a", "1"}, {"b", "2"}}, {2'000'000'000, 2, 4'294'967'296, 200}},
    };
    for (const auto& c : cases) {
        const QString target = tmp.filePath("target");
        // The target is rebuilt for each case, so every case starts from the same three entries.
        QDir(target).removeRecursively();
        test::writeFile(target + "/z", "old");
        // The file "old" and the folder "dir" clash with the archives' "old/b" and "dir" only when
        // they are moved in, after unpacking. These cases check that a failed transaction also
        // leaves the target as it was.
        test::writeFile(target + "/old", "a file");
        QDir().mkpath(target + "/dir");
        const QString zip = tmp.filePath("p.zip");
        ASSERT_TRUE(test::writeZip(zip, c.entries));
        const UnzipResult r = UnzipToFolder(zip, target, c.limits);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(test::readFile(target + "/z"), "old") << c.what;
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"dir", "old", "z"})) << c.what;
        // No staging folder may remain, even when the failure comes after unpacking.
        EXPECT_EQ(QDir(tmp.path()).entryList({"target.unpacking-*"}, QDir::AllEntries), QStringList()) << c.what;
    }
}

TEST(ZipExtract, AZipBombIsRefusedByItsRatio) {
    QTemporaryDir tmp;
    const QString zip = tmp.filePath("bomb.zip");
    // With default limits the archive's ratio allowance is under the 64 MiB floor, so 80 MiB of
    // declared content is refused before anything is written.
    ASSERT_TRUE(test::writeZip(zip, {{"zeros", QByteArray(80 << 20, '\0')}}));  // 80 MiB in about 80 kB
    const UnzipResult r = UnzipToFolder(zip, tmp.filePath("target"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("more than")) << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.filePath("target/zeros")));
}

TEST(ZipExtract, StagingLeftByAnInterruptedRunIsRemoved) {
    QTemporaryDir tmp;
    // Any suffix after the staging mark matches, so "0123" counts as left by an interrupted run.
    test::writeFile(tmp.filePath("target.unpacking-0123/big"), "left over");
    const QString zip = tmp.filePath("p.zip");
    ASSERT_TRUE(test::writeZip(zip, {{"a", "1"}}));
    ASSERT_TRUE(UnzipToFolder(zip, tmp.filePath("target")).ok);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"p.zip", "target"}));
}
