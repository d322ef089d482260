// Fonts: makes the font names the windows ask for (Windows' 細明體, 標楷體, Tahoma …) resolve to installed
// Traditional Chinese fonts, and makes the annotation font TelvoraZhuyin available from "TSU.ttf".
// Call after the QGuiApplication exists. Does not draw anything.
#pragma once

#include "font_names.h"

#include <QString>
#include <QStringList>

namespace telvora {

// Registers substitutes for the Windows font names the windows use, so text in those fonts is drawn
// with installed Traditional Chinese shapes (never the Japanese ones a C locale would pick).
void installFontSubstitutions();

// The annotation font check: when no installed family name contains "Telvora", registers `fontFile`
// for this process only. Returns whether it registered a file; callers ignore a failure.
bool ensureAnnotationFont(const QString& fontFile);

// The family names, skipping a name equal (without regard to case) to the one just before it.
QStringList installedFamilies();

}  // namespace telvora
