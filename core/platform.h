// Platform: the few places where Windows and the other systems differ, kept together so the rest of
// the code never asks which system it runs on. Covers executable names, the separator written into
// the stored database path, and starting a detached program.
#pragma once

#include <QString>
#include <QStringList>

namespace telvora::platform {

// "Telvora" -> "Telvora.exe" on Windows, unchanged elsewhere.
QString executableName(const QString& baseName);

// The native separator used in the database path that the launcher stores in FDConnectionDefs.ini:
// "\" on Windows, "/" elsewhere.
QChar nativeSeparator();

// `dir` followed by the native separator and `name`, with `dir` in native form.
QString nativeJoin(const QString& dir, const QString& name);

// Starts `program` (a full path, never parsed by a shell) with no arguments, in `workingDir`, in a
// session and process group of its own, and does not wait for it. Returns false when it could not start.
bool startDetached(const QString& program, const QString& workingDir);

// The folder the resource pages' pictures are unpacked into and that "C:/HAN_images/..." in a page
// refers to: that very folder on Windows, HAN_images inside the installation elsewhere.
QString pagePicturesFolder(const QString& installRoot);

// Before the application object exists: what the embedded web engine of the resource pages needs
// (shared OpenGL contexts; its sandbox off when the program runs as root, where Chromium refuses it).
void prepareWebEngine();

// After the application object exists: the standard texts of Qt's own dialogs and buttons (Yes, No,
// Cancel, the file dialog) in the interface's language, Traditional Chinese, whatever the system
// locale. Without the translations installed they stay English.
void installInterfaceTranslations();

// Hides the console window the program was started with, where the system gives it one (Windows).
void hideConsole();

// Makes standard output carry UTF-8 (the Windows console needs telling).
void useUtf8Console();

}  // namespace telvora::platform
