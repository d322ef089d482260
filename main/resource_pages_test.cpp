// The resource tabs in the real web engine, offscreen: a page with its picture from the pictures folder.
#include "resource_pages.h"

#include "draft_html.h"
#include "main_form.h"
#include "recording_messages.h"
#include "standard_forms.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// Runs a script in the page and waits for its result.
QVariant evaluate(QWebEngineView* view, const QString& script) {
    // runJavaScript answers through the event loop, so the loop is pumped with qWait until the
    // callback runs; after 20 seconds the result stays an invalid QVariant, which compares as an
    // empty string or 0.
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired()) QTest::qWait(20);
    return result;
}

}  // namespace

TEST(ResourcePages, ReferencesToTheWindowsPicturesFolderResolve) {
    // The upper-case and the lower-case drive letter are both rewritten, so the match ignores
    // case.
    EXPECT_EQ(pageForEngine(QStringLiteral("<img src=\"C:/HAN_images/a.png\"><img src='c:/HAN_images/b.png'>"),
                            QStringLiteral("/opt/t/HAN_images")),
              QStringLiteral("<img src=\"file:///opt/t/HAN_images/a.png\"><img src='file:///opt/t/HAN_images/b.png'>"));
}

TEST(ResourcePages, APageShowsWithItsPictureAndLoadsAgainAtEveryVisit) {
    test::TempInstall install;
    QImage picture(37, 11, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The first save fails when the HAN_images folder is missing; the folder is then made and the
    // save retried.
    ASSERT_TRUE(picture.save(install.path("HAN_images/x.png")) || (QDir().mkpath(install.path("HAN_images")) &&
                                                                   picture.save(install.path("HAN_images/x.png"))));
    test::writeFile(install.path("last_release_XML/About.html"),
                    QStringLiteral("<html><head><meta charset=\"utf-8\"><title>關於 Telvora</title></head>"
                                   "<body><p id=\"t\">台語讀漢文</p><img id=\"i\" src=\"C:/HAN_images/x.png\"></body></html>")
                        .toUtf8());
    test::RecordingMessages messages;
    MainForm form{InstallDir(install.root()), messages};
    ASSERT_TRUE(form.FormCreate());
    form.show();

    // Showing tab 8 loads resourcePages[3], whose view is named D_WebBrowser.
    form.TntTabControl1->setCurrentIndex(8);  // as the user does: the page loads
    auto* view = qobject_cast<QWebEngineView*>(form.resourcePages[3]->view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), u"D_WebBrowser");
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    // count() > 0 accepts a loadFinished the spy recorded even when wait reports false.
    ASSERT_TRUE(loaded.wait(30000) || loaded.count() > 0);
    EXPECT_EQ(evaluate(view, QStringLiteral("document.title")).toString(), u"關於 Telvora");
    EXPECT_EQ(evaluate(view, QStringLiteral("document.getElementById('t').textContent")).toString(), u"台語讀漢文");
    QDeadlineTimer deadline(20000);
    int width = 0;
    // naturalWidth is 0 until the picture has decoded; polling every 50 ms up to 20 s, a width of
    // 37 shows the picture came from the rewritten pictures folder.
    while (!deadline.hasExpired() && (width = evaluate(view, QStringLiteral("document.getElementById('i').naturalWidth")).toInt()) == 0)
        QTest::qWait(50);
    EXPECT_EQ(width, 37);

    // A missing page is reported at every visit; the view keeps what it showed.
    form.TntTabControl1->setCurrentIndex(0);
    // Tab 6's page, MediaLink.html, is not in the temporary install. Each of the two visits tries
    // to load it again, so two errors are recorded.
    form.TntTabControl1->setCurrentIndex(6);
    form.TntTabControl1->setCurrentIndex(0);
    form.TntTabControl1->setCurrentIndex(6);
    EXPECT_EQ(messages.errors.size(), 2);
    EXPECT_TRUE(messages.errors.value(0).contains(u"MediaLink.html"));
}

// A draft exported as HTML, in the same web engine: every character is there with its Zhuyin and its
// Tâi-lô, in standard forms, the Zhuyin on the right of a vertical line and the Tâi-lô on its left.
TEST(DraftHtmlInTheWebEngine, EveryCharacterWithItsAnnotations) {
    const std::vector<DraftRecord> rows = examplePassage();
    const RenderSettings settings;  // vertical, Zhuyin drawn, Tâi-lô below
    QWebEngineView view;
    view.resize(900, 700);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(draftHtml(rows, settings, QStringLiteral("例文")));
    ASSERT_TRUE(loaded.wait(30000) || loaded.count() > 0);
    // For each .han element the script gives its text, the rt text of its nearest ruby.zhuyin and
    // ruby.tailo, and whether the Zhuyin's centre lies right of the character and the Tâi-lô's
    // left of it; a missing ruby gives '' and true.
    const QString script = QStringLiteral(
        "JSON.stringify([...document.querySelectorAll('.han')].map(h => {"
        "  const z = h.closest('ruby.zhuyin'), t = h.closest('ruby.tailo');"
        "  const zr = z ? z.querySelector(':scope > rt') : null, tr = t ? t.querySelector(':scope > rt') : null;"
        "  const mid = e => { const r = e.getBoundingClientRect(); return r.left + r.width / 2; };"
        "  return [h.textContent, zr ? zr.textContent : '', tr ? tr.textContent : '',"
        "          zr ? mid(zr) > mid(h) : true, tr ? mid(tr) < mid(h) : true];"
        "}))");
    const QJsonArray cells = QJsonDocument::fromJson(evaluate(&view, script).toString().toUtf8()).array();
    QJsonArray expected;
    for (const DraftRecord& r : rows) {
        // Rows whose HanWord trims to empty produce no .han element, so they get no expected entry
        // and the two arrays stay aligned.
        if (trimControls(r.HanWord).isEmpty()) continue;
        expected.append(QJsonArray{trimControls(r.HanWord), standardZhuyin(trimControls(r.Spell_P)),
                                   standardTailo(trimControls(r.TaiLo)), true, true});
    }
    // An empty example would let the size and element checks pass with nothing compared.
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_EQ(cells.size(), expected.size());
    for (qsizetype i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i], expected[i]) << QJsonDocument(cells[i].toArray()).toJson(QJsonDocument::Compact).toStdString()
                                         << " ≠ " << QJsonDocument(expected[i].toArray()).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_EQ(evaluate(&view, QStringLiteral("getComputedStyle(document.querySelector('.draft')).writingMode")).toString(),
              u"vertical-rl");
}
