// The editor's input-aid tab (輔助輸入): the phonetic keyboard built from its key table (core: keyboard),
// the three composed lines, a key that takes back the last symbol, and the transfer to the editing tab.
#pragma once

#include "keyboard.h"

#include <QFont>
#include <QHash>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace telvora {

class MainUnit;

class KeyboardPage : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardPage(MainUnit& window);

    // The tab captions and the rhyme hints, once the dictionary is open.
    void showCaptions();
    void fillRhymeHints();

    QTabWidget* TntPageControl2;
    QLineEdit* TntEdit_HanWord_Help2;
    QLineEdit* TntEdit_Spell_P_Help2;
    QLineEdit* TntEdit_TaiLo_Help2;
    QCheckBox* TntCheckBox_trans_tone;
    QPushButton* TntBitBtn74;   // transfer to the line edits
    QPushButton* TntBitBtn100;  // back to the editing tab
    QHash<QString, QPushButton*> keyButtons;  // the symbol and tone buttons by widget name
    void KeyButtonClick(const QString& key);   // the key of that name in the keyboard table
    // Takes back the last symbol: the pieces the last key press appended, or the last character of
    // each line when they were edited by hand since.
    void deleteLastKey();
    QPushButton* deleteLastKeyButton;
    void TntBitBtn74Click();
    void TntBitBtn100Click();
    // The three composed lines' change handler: nothing to do on a change (typing and corrections by
    // hand are welcome); kept so the lines stay bound as they have always been.
    void TntEdit_Spell_P_Help2Change() {}

private:
    QPushButton* makeKeyButton(const KeyButton& button);
    QGridLayout* buildInitials();
    QGridLayout* buildTones();
    QTabWidget* buildFinals();
    QGridLayout* buildComposedLines();

    MainUnit& m_window;
    QFont m_keyFont, m_initialFont;
    bool m_rhymeHintsFilled = false;
    std::vector<KeyPiece> m_pressedKeys;  // what each key press appended, the last one last
};

}  // namespace telvora
