// Installs a signed update package of 200 MB (or the size given in MB) with the built launcher in a
// temporary installation, and prints the launcher's time and its peak anonymous memory (RssAnon,
// sampled from /proc while it runs; the mapped package file is not anonymous) and VmHWM.
//   install_bench [MB]
#include "packages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

// A field of /proc/<pid>/status in kB, or -1.
qint64 statusField(qint64 pid, const char* name) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name)) return line.mid(qstrlen(name) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    QTemporaryDir install;
    telvora::test::TestKey key;
    QFile pem(install.filePath("release-key.pem"));
    if (!pem.open(QIODevice::WriteOnly) || pem.write(key.publicPem()) < 0) return 1;
    pem.close();
    QDir().mkpath(install.filePath("upgrade_zip"));
    QFile::copy(QStringLiteral(TELVORA_MAIN_STANDIN), install.filePath("Telvora"));

    QByteArray data(megabytes << 20, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
    const QString package = install.filePath("upgrade_zip/Telvora_db_upgrade.zip");
    if (!telvora::test::writeZip(package, {{"TelvoraDatabase.accdb", data}}) || !key.signFile(package)) return 1;
    data.clear();
    data.squeeze();

    QProcess launcher;
    launcher.setWorkingDirectory(install.path());
    QElapsedTimer timer;
    timer.start();
    launcher.start(QStringLiteral(TELVORA_START_BIN), {});
    if (!launcher.waitForStarted()) return 1;
    qint64 peakAnon = 0, hwm = 0;
    while (!launcher.waitForFinished(2)) {
        peakAnon = std::max(peakAnon, statusField(launcher.processId(), "RssAnon:"));
        hwm = std::max(hwm, statusField(launcher.processId(), "VmHWM:"));
    }
    const qint64 ms = timer.elapsed();
    const bool installed = QFileInfo(install.filePath("TelvoraDatabase.accdb")).size() == (megabytes << 20);
    std::printf("package %lld MB: launcher %lld ms, peak RssAnon %.1f MB, VmHWM %.1f MB, %s\n",
                static_cast<long long>(megabytes), static_cast<long long>(ms), peakAnon / 1024.0, hwm / 1024.0,
                installed ? "installed" : "NOT INSTALLED");
    return installed ? 0 : 1;
}
