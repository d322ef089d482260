// Makes the two pictures of the main window's editor tab from the project's own programs:
//  - editor_guide.png: the editor window (offscreen) with a draft and its reading list, marked with
//    four numbered notes on how to use it;
//  - sample_column.png: five characters drawn in one column with their Zhuyin and Tâi-lô.
//   make_pictures DICTIONARY EXAMPLE_DRAFT.tgb OUT_FOLDER FONT.ttf
#include "draft_file.h"
#include "editing_page.h"
#include "fonts.h"
#include "handshake.h"
#include "ini_file.h"
#include "main_unit.h"
#include "page_painter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

using namespace telvora;

namespace {

struct NoDialogs : EditorMessages {
    void message(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
};

// A numbered note: a red disc with its number at `at`, the text in a box beside it.
void note(QPainter& p, int number, QPoint at, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(at, 16, 16);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Noto Sans CJK TC"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(at.x() - 16, at.y() - 16, 32, 32), Qt::AlignCenter, QString::number(number));
    f.setPixelSize(15);
    p.setFont(f);
    const QRect box = p.fontMetrics().boundingRect(QRect(0, 0, 260, 200), Qt::TextWordWrap, text).adjusted(-6, -4, 6, 4);
    const QRect placed = box.translated(at.x() + 22, at.y() - 14);
    p.setBrush(QColor(255, 250, 205, 235));
    p.setPen(QColor(200, 30, 30));
    p.drawRect(placed);
    p.setPen(Qt::black);
    p.drawText(placed.adjusted(6, 4, -6, -4), Qt::TextWordWrap, text);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_pictures DICTIONARY EXAMPLE_DRAFT.tgb OUT_FOLDER FONT.ttf\n");
        return 2;
    }
    installFontSubstitutions();
    ensureAnnotationFont(QString::fromLocal8Bit(argv[4]));
    const QString out = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(out);

    QFile draftFile(QString::fromLocal8Bit(argv[2]));
    if (!draftFile.open(QIODevice::ReadOnly)) return 1;
    auto read = readDraft(draftFile.readAll());
    if (!std::holds_alternative<Draft>(read)) return 1;
    const Draft draft = std::get<Draft>(read);

    // The sample: the first five characters of the first verse, as one column.
    DraftTable column;
    int taken = 0;
    for (const DraftRecord& r : draft.table.rows()) {
        if (r.LineNo != 2.0f || taken == 5) continue;
        DraftRecord c = r;
        c.LineNo = 1;
        c.No = float(++taken);
        column.insert(c);
    }
    const LayoutResult sample = layoutPage(column.rows(), draft.settings);
    if (!sample.page || !paintPage(*sample.page, 3).save(out + QStringLiteral("/sample_column.png"))) return 1;

    // The guide: the editor on a temporary installation that uses the dictionary.
    QTemporaryDir tmp;
    const InstallDir dir(tmp.path());
    IniFile ini;
    ini.setValue(u"Connect_TelvoraDB", u"Database", QString::fromLocal8Bit(argv[1]));
    ini.save(dir.configFile());
    Handshake(dir).setLauncherId(1);
    NoDialogs dialogs;
    MainUnit editor(dir, dialogs);
    if (!editor.FormCreate()) return 1;
    editor.resize(1100, 700);
    editor.show();
    editor.editingPage->TntBitBtn4Click();  // the built-in example passage
    editor.editingPage->TntButton3Click();  // and the example line in the line edits
    editor.editingPage->setCurrentDraftRow(9);
    editor.editingPage->TntDBGrid1CellClick();
    QApplication::processEvents();
    QImage guide = editor.grab().toImage();
    {
        QPainter p(&guide);
        p.setRenderHint(QPainter::Antialiasing);
        const auto centre = [&](QWidget* w) { return w->mapTo(&editor, w->rect().center()); };
        note(p, 1, centre(editor.editingPage->TntButton2) + QPoint(-180, 40),
             QStringLiteral("漢字行、注音行、台羅行輸入後，按「前數字歸行清除並將下面資料增添」匯入一行"));
        note(p, 2, centre(editor.editingPage->TntDBGrid1) + QPoint(-60, 20),
             QStringLiteral("點選文稿漢字，下面字典字韻 list 列出該字字音；雙擊文稿漢字設定或取消轉調"));
        note(p, 3, centre(editor.editingPage->TntDBGrid2) + QPoint(-160, 0), QStringLiteral("雙擊欲選用之字音，轉入文稿游標所在漢字"));
        note(p, 4, centre(editor.editingPage->Button1) + QPoint(-200, 60),
             QStringLiteral("按「繪漢字佮注音」繪出注音圖檔，於輸出頁存成 JPG；文稿存成 .tgb"));
    }
    return guide.save(out + QStringLiteral("/editor_guide.png")) ? 0 : 1;
}
