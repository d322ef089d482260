// How long the main window takes to appear (FormCreate with its release check, then shown) when the
// release server is not configured, refuses connections, or accepts them and never answers (a black
// hole), on the small test dictionary. Prints one line per case.
#include "ini_file.h"
#include "main_form.h"
#include "platform.h"
#include "test_support.h"
#include "user_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <cstdio>

namespace {

struct Silent : telvora::UserMessages {
    void message(const QString&) override {}
    void errorReport(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void timedNotice(const QString&, const QString&, int) override {}
    void captionedMessage(const QString&, const QString&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    telvora::platform::prepareWebEngine();
    QApplication app(argc, argv);
    QTcpServer blackHole;  // listens, so connections complete, but nothing is ever read or answered
    blackHole.listen(QHostAddress::LocalHost);
    quint16 refused;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        refused = probe.serverPort();
    }
    const struct {
        const char* what;
        QString server;
    } cases[] = {{"no release server", QString()},
                 {"refused port", QStringLiteral("http://127.0.0.1:%1/").arg(refused)},
                 {"black hole", QStringLiteral("http://127.0.0.1:%1/").arg(blackHole.serverPort())}};
    for (const auto& c : cases) {
        telvora::test::TempInstall install;
        telvora::IniFile ini;
        ini.load(install.path("FDConnectionDefs.ini"));
        ini.setValue(u"Connect_TelvoraXML", u"ReleaseServer", c.server);
        ini.save(install.path("FDConnectionDefs.ini"));
        Silent messages;
        QElapsedTimer timer;
        timer.start();
        telvora::MainForm form(telvora::InstallDir(install.root()), messages);
        form.FormCreate();
        form.show();
        QApplication::processEvents();
        std::printf("%-18s window shown after %lld ms\n", c.what, static_cast<long long>(timer.elapsed()));
    }
    return 0;
}
