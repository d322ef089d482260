// The phonetic keyboard of the editor as data: every button with its caption, the Zhuyin and Tâi-lô
// pieces it appends, the pair it appends instead when the sandhi box is ticked (tone buttons), its
// hint, and the button whose handler it shares. Also the hints of the rhyme buttons that name their
// rhyme groups, made from example readings of the dictionary. No widgets here.
#pragma once

#include "dataset.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace telvora {

struct KeyButton {
    QString page;     // initial, tone, entering, separator, page0 … page6
    QString key;      // the key by meaning: initial.ph, tone.3, entering.han.p8, final.ong, …
    QString widget;   // the editor's button for it (TntBitBtn…)
    QString shares;   // the key whose handler this one uses, or empty
    QString group;    // place of articulation, tone, entering set, series column of page 0 ("ㄚa系列"),
                      // or the rhyme groups "上平一東/上聲一董/…"
    QString caption;
    QString zhuyin, tailo;
    QString zhuyinSandhi, tailoSandhi;  // tone buttons only
    bool tone = false;                  // appends the sandhi pair when the box is ticked
    QString hint;
    QStringList note;  // remark lines shown under the button (page 0), or empty
};

// All buttons in tab order.
const std::vector<KeyButton>& keyboardButtons();
const KeyButton* keyButton(const QString& key);

struct KeyPiece {
    QString zhuyin, tailo;
    bool operator==(const KeyPiece&) const = default;
};

// What pressing a button appends, given the sandhi box (the shared handler's pieces for a button that
// shares one).
KeyPiece keyPiece(const KeyButton& button, bool sandhiBox);

// The hint of a rhyme button that has none of its own: its rhyme groups, how the final is written and
// read, and up to three example characters of those rhymes with that final, from the dictionary rows.
QString rhymeHint(const KeyButton& button, const Dataset& readings);

}  // namespace telvora
