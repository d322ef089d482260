/*
 * Wraps the few calls that differ between Windows and other systems behind one set of functions,
 * choosing each behaviour at compile time.
 */
#include "platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace telvora::platform {

QString executableName(const QString& baseName) {
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QChar nativeSeparator() { return QDir::separator(); }

QString nativeJoin(const QString& dir, const QString& name) {
    // cleanPath drops a trailing separator, so "C:/a/" joined with "b" gives "C:\a\b" on Windows,
    // not a doubled separator.
    return QDir::toNativeSeparators(QDir::cleanPath(dir)) + nativeSeparator() + name;
}

bool startDetached(const QString& program, const QString& workingDir) {
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(workingDir);
    // Standard input comes from the null device, so the program never reads the launcher's
    // terminal.
    process.setStandardInputFile(QProcess::nullDevice());
#ifndef Q_OS_WIN
    // A session of its own, so closing the launcher's terminal does not take the program with it.
    process.setChildProcessModifier([] { ::setsid(); });
#else
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->flags |= 0x00000200;  // CREATE_NEW_PROCESS_GROUP
    });
#endif
    return process.startDetached();
}

QString pagePicturesFolder(const QString& installRoot) {
#ifdef Q_OS_WIN
    Q_UNUSED(installRoot);
    return QStringLiteral("C:/HAN_images");
#else
    return QDir(installRoot).filePath(QStringLiteral("HAN_images"));
#endif
}

void installInterfaceTranslations() {
    // Parented to the application object, the translator lives as long as it does; it is deleted
    // at once when the translations cannot be loaded. Needs the application object to exist.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qt_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

void prepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifndef Q_OS_WIN
    // A value set beforehand, even 0, is left alone; only an unset or empty variable is filled in.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

void hideConsole() {
#ifdef Q_OS_WIN
    if (HWND console = GetConsoleWindow()) ShowWindow(console, SW_HIDE);
#endif
}

void useUtf8Console() {
#ifdef Q_OS_WIN
    SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace telvora::platform
