// The font family names the system asks for, in one place: the annotation font and the Windows names
// the windows and the drawing settings are designed in (kept as they are: draft files and settings name
// them too). render/fonts makes each resolve to an installed family.
#pragma once

#include <QString>

namespace telvora {

inline constexpr auto kAnnotationFamily = "TelvoraZhuyin";

namespace family {
inline const QString kMing = QStringLiteral("細明體");
inline const QString kMingExtB = QStringLiteral("細明體-ExtB");
inline const QString kNewMing = QStringLiteral("新細明體");
inline const QString kKai = QStringLiteral("標楷體");
inline const QString kTahoma = QStringLiteral("Tahoma");
}  // namespace family

}  // namespace telvora
