// The editor's output tab (注音圖檔輸出): the drawn page, and its export as a JPEG (at 1×, 2× or 3× for
// print) or as a PDF with vector text. Drawing itself is the window's (it reads the settings tab).
#pragma once

#include "render_layout.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;

namespace telvora {

class ImageView;
class MainUnit;

class OutputPage : public QWidget {
    Q_OBJECT
public:
    explicit OutputPage(MainUnit& window);

    // A drawing succeeded: show its image and keep its page for the exports.
    void showDrawing(const QImage& image, const PageLayout& page);

    void TntBitBtn2Click();  // export the image as JPEG
    void TntBitBtn1Click();  // back to the editing tab
    void exportPdf();        // the drawn page as a PDF for print
    void exportHtml();       // the draft as a web page with ruby annotation

    ImageView* Image;
    QPushButton* TntBitBtn2;
    QComboBox* exportScale;  // 1×, 2×, 3× for the JPG export
    QPushButton* exportPdfButton;
    QPushButton* exportHtmlButton;
    QPushButton* TntBitBtn1;

private:
    // The save dialog for an export beside the image: the image's suggested name with `extension`.
    QString askExportName(const QString& extension);

    MainUnit& m_window;
    std::optional<PageLayout> m_lastLayout;  // the page of the last drawing; none before the first
};

}  // namespace telvora
