// Rendering benchmark: draws the 72-row example passage at every smoothing level and exports it as
// JPEG, and writes and reads a draft of 2,000 rows. Prints milliseconds (median of several runs).
#include "draft_file.h"
#include "fonts.h"
#include "page_painter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace telvora;

namespace {

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    QTemporaryDir tmp;

    DraftTable passage;
    for (DraftRecord& r : examplePassage()) passage.insert(std::move(r));
    RenderSettings settings;
    paintPage(*layoutPage(passage.rows(), settings).page, 2);  // warm the font caches, as a running editor has them
    std::printf("example passage, 72 rows, vertical layout: draw + JPEG export\n");
    for (int level = -1; level <= 4; ++level) {
        const QString jpg = tmp.filePath(QStringLiteral("p%1.jpg").arg(level));
        const double ms = medianMs(5, [&] {
            const LayoutResult layout = layoutPage(passage.rows(), settings);
            saveImage(paintPage(*layout.page, level), jpg);
        });
        std::printf("  level %2d: %6.1f ms\n", level, ms);
    }

    Draft big;
    for (int line = 1; line <= 250; ++line)
        for (int no = 1; no <= 8; ++no) {
            DraftRecord r = passage.at(((line - 1) % 9) * 8 + no - 1);
            r.LineNo = float(line);
            r.rander_x = r.rander_y = 10;
            big.table.insert(r);
        }
    QByteArray bytes;
    const double save = medianMs(9, [&] { bytes = writeDraft(big); });
    const double load = medianMs(9, [&] { (void)readDraft(bytes); });
    std::printf("draft of %d rows (%lld bytes): write %.1f ms, read %.1f ms\n", big.table.size(),
                static_cast<long long>(bytes.size()), save, load);
    return 0;
}
