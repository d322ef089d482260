// The four resource tabs (切韻基礎, 影音資源, 工具資源, 關於): each shows a page of last_release_XML in an
// embedded web engine, loaded afresh at every visit. A page refers to its pictures as
// "C:/HAN_images/..."; they resolve to the platform's pictures folder (platform::pagePicturesFolder).
// The web engine's headers stay in this unit's source: they are heavy to compile.
#pragma once

#include "design_units.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace telvora {

// A page's HTML as the web engine gets it: "C:/HAN_images/" references pointed at `picturesFolder`.
QString pageForEngine(const QString& html, const QString& picturesFolder);

class ResourcePage : public QWidget {
    Q_OBJECT
public:
    // `viewName` is the web view's (A_WebBrowser …), `place` its design position in the tab.
    ResourcePage(const DesignUnits& units, QString viewName, QPoint place, QString pageFile, QWidget* parent = nullptr);
    ~ResourcePage() override;

    const QString& pageFile() const { return m_pageFile; }
    // The web view, made on the first visit (the engine starts only when a page is first shown).
    QWidget* view() const;

private:
    friend class PageLoader;
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    QString m_viewName, m_pageFile;
    QRect m_geometry;
    class ElasticGeometry* m_elastic = nullptr;
};

// fWBW: loads one tab's page into its web view. An error text when the page file cannot be read; the
// view then keeps what it showed.
class PageLoader {
public:
    PageLoader(ResourcePage& page, QString lastReleaseFolder, QString picturesFolder);
    std::optional<QString> load();

private:
    ResourcePage& m_page;
    QString m_folder, m_pictures;
};

}  // namespace telvora
