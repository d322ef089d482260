#include "user_texts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace telvora {
namespace {

// Every message opens in Chinese, keeps what the user typed or the file's name, and says it in English
// on its second line.
TEST(UserTexts, ChineseFirstWithTheDetailsThenEnglish) {
    const struct {
        QString text, detail;
    } cases[] = {
        {texts::notAnInteger(QStringLiteral("1o")), QStringLiteral("1o")},
        {texts::cannotOpenFile(QStringLiteral("a/文稿.tgb"), QStringLiteral("No such file")), QStringLiteral("文稿.tgb")},
        {texts::cannotCreateFolder(QStringLiteral("Article_Spell")), QStringLiteral("Article_Spell")},
        {texts::pictureTooLarge(70000, 10, 65000, 250), QStringLiteral("70000")},
        {texts::draftTooFewItems(3, 2), QStringLiteral("3")},
        {texts::emptyPicture(), QString()},
    };
    for (const auto& c : cases) {
        const QStringList lines = c.text.split(u'\n');
        ASSERT_EQ(lines.size(), 2) << c.text.toStdString();
        EXPECT_GE(lines[0].front().unicode(), 0x3000) << c.text.toStdString();
        EXPECT_LT(lines[1].front().unicode(), 0x80) << c.text.toStdString();
        EXPECT_TRUE(lines[0].contains(c.detail) && lines[1].contains(c.detail)) << c.text.toStdString();
    }
    EXPECT_EQ(texts::notAnInteger(QStringLiteral("x")).split(u'\n')[1], QStringLiteral("'x' is not a valid integer value"));
}

}  // namespace
}  // namespace telvora
