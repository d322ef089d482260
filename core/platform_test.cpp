#include "platform.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace telvora {
namespace {

// The buttons of Qt's own dialogs (the questions before unsaved work is lost, the file dialogs) speak
// the interface's language.
TEST(Platform, QtsOwnTextsAreInTraditionalChinese) {
    platform::installInterfaceTranslations();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

}  // namespace
}  // namespace telvora
