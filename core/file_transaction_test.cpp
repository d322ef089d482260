/*
 * Tests FileTransaction against real files in a temporary folder, using the file helpers from
 * test_support. The first test runs three cases in turn: a commit that fails at its second target,
 * a prepare that finds a folder where a file should go, and a commit that copies one file with
 * given permissions and moves another. The second test writes by hand the files a killed commit
 * leaves and checks that recover() restores the earlier state.
 */
#include "file_transaction.h"

#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

QStringList filesIn(const QString& folder) {
    // Lists files only, hidden ones included, sorted by name. Leftover ".part" or ".old" files
    // would show up here, but subfolders never do.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(FileTransaction, ReplacesEveryTargetOrNone) {
    QTemporaryDir tmp;
    const QString src = tmp.filePath("src"), dst = tmp.filePath("dst");
    test::writeFile(src + "/a", "new a");
    test::writeFile(src + "/b", "new b");
    test::writeFile(dst + "/a", "old a");

    {  // a replacement that fails half-way puts the first back
        FileTransaction t(tmp.filePath("journal"));
        t.add(src + "/a", dst + "/a");
        t.add(src + "/b", dst + "/sub/b");
        QString error;
        ASSERT_TRUE(t.prepare(&error)) << error.toStdString();
        // With the second part gone, its rename fails after the first target was already replaced,
        // so commit must restore "old a".
        QFile::remove(dst + "/sub/b.part");  // the second cannot be put in place
        EXPECT_FALSE(t.commit(&error));
        EXPECT_TRUE(error.contains("sub")) << error.toStdString();
    }
    EXPECT_EQ(test::readFile(dst + "/a"), "old a");
    EXPECT_EQ(filesIn(dst), QStringList{"a"});
    // The folder "sub" made by prepare() stays, but it is empty.
    EXPECT_EQ(filesIn(dst + "/sub"), QStringList());
    EXPECT_FALSE(QFile::exists(tmp.filePath("journal")));

    {  // a target that is a folder stops the preparation before anything is replaced
        QDir().mkpath(dst + "/b");
        FileTransaction t;
        t.add(src + "/a", dst + "/a");
        t.add(src + "/b", dst + "/b");
        QString error;
        // The folder is found after the part of "a" was written, so that part must be gone again,
        // as the checks below show.
        EXPECT_FALSE(t.prepare(&error));
        QDir(dst + "/b").removeRecursively();
    }
    EXPECT_EQ(test::readFile(dst + "/a"), "old a");
    EXPECT_EQ(filesIn(dst), QStringList{"a"});

    FileTransaction t(tmp.filePath("journal"));
    t.add(src + "/a", dst + "/a", false, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    t.add(src + "/b", dst + "/b", true);
    QString error;
    ASSERT_TRUE(t.prepare(&error) && t.commit(&error)) << error.toStdString();
    EXPECT_EQ(test::readFile(dst + "/a"), "new a");
    EXPECT_EQ(test::readFile(dst + "/b"), "new b");
    EXPECT_TRUE(QFileInfo(dst + "/a").permissions() & QFile::ExeOwner);
    EXPECT_EQ(filesIn(dst), (QStringList{"a", "b"}));
    EXPECT_FALSE(QFile::exists(src + "/b"));  // moved, not copied
    EXPECT_FALSE(QFile::exists(tmp.filePath("journal")));
}

TEST(FileTransaction, AnInterruptedCommitIsRolledBackAtTheNextStart) {
    QTemporaryDir tmp;
    const QString dst = tmp.filePath("dst"), journal = tmp.filePath("journal");
    // The state a kill leaves half-way through: a replaced with its original set aside, b new, c prepared.
    test::writeFile(dst + "/a", "new a");
    test::writeFile(dst + "/a.old", "old a");
    test::writeFile(dst + "/b", "new b");
    test::writeFile(dst + "/c", "old c");
    test::writeFile(dst + "/c.part", "new c");
    test::writeFile(journal, (QStringLiteral("=%1/a\n+%1/b\n=%1/c\n").arg(dst)).toUtf8());
    // "a" gets its original back from "a.old", "b" had no original and is removed, and "c.part" is
    // removed while "c" keeps its old content.
    EXPECT_TRUE(FileTransaction::recover(journal));
    EXPECT_EQ(test::readFile(dst + "/a"), "old a");
    EXPECT_EQ(test::readFile(dst + "/c"), "old c");
    EXPECT_EQ(filesIn(dst), (QStringList{"a", "c"}));
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_FALSE(FileTransaction::recover(journal));  // nothing left to do
}
