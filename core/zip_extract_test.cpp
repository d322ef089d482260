#include "zip_extract.h"

#include "packages.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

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
    };
    for (const auto& c : cases) EXPECT_EQ(safeEntryPath(QString::fromUtf8(c.name)), QString::fromUtf8(c.safe)) << c.name;
}

TEST(ZipExtract, ExtractsIntoTheFolderAndSkipsWhatWouldLeaveIt) {
    QTemporaryDir tmp;
    const QString zip = tmp.filePath("p.zip");
    ASSERT_TRUE(test::writeZip(zip, {{"Telvora", "program"},
                                     {"Article_Spell/", ""},
                                     {"Article_Spell/good.jpg", "jpg"},
                                     {"../escape.txt", "no"},
                                     {"link", "/etc/passwd", true}}));
    const QString target = tmp.filePath("out");
    test::writeFile(target + "/Telvora", "old");
    UnzipResult r = unzipToFolder(zip, target);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(test::readFile(target + "/Telvora"), "program");
    EXPECT_EQ(test::readFile(target + "/Article_Spell/good.jpg"), "jpg");
    EXPECT_FALSE(QFile::exists(tmp.filePath("escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(target + "/link"));
    EXPECT_EQ(r.skipped, (QStringList{"../escape.txt", "link"}));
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
    test::writeFile(truncated, bytes.left(bytes.size() / 2));
    test::writeFile(damaged, corrupt);
    test::writeFile(notZip, "");
    for (const QString& archive : {truncated, damaged, notZip, tmp.filePath("missing.zip")}) {
        const QString target = tmp.filePath("target");
        test::writeFile(target + "/a.txt", "before");
        UnzipResult r = unzipToFolder(archive, target);
        EXPECT_FALSE(r.ok) << archive.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(test::readFile(target + "/a.txt"), "before");
        EXPECT_FALSE(QFile::exists(target + "/b.txt"));
    }
}
