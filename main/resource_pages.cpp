/*
 * Holds a resource tab's web view and fills it from a page file. ResourcePage keeps the view's
 * name, the page file's name and its design rectangle. PageLoader, its friend, reads the file from
 * the release folder. On the first successful read it creates the QWebEngineView, places it and
 * registers it with the elastic geometry. It then sets the HTML with its picture references
 * rewritten by pageForEngine. The view sits in the Engine struct, so only this source needs the
 * web engine's headers.
 */
#include "resource_pages.h"

#include "elastic_geometry.h"
#include "user_texts.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QWebEngineView>

namespace telvora {

struct ResourcePage::Engine {
    QWebEngineView* view = nullptr;
};

QString pageForEngine(const QString& html, const QString& picturesFolder) {
    QString out = html;
    const QString target = QUrl::fromLocalFile(QDir(picturesFolder).absolutePath() + u'/').toString();
    out.replace(QStringLiteral("C:/HAN_images/"), target, Qt::CaseInsensitive);
    out.replace(QStringLiteral("file:///C:/HAN_images/"), target, Qt::CaseInsensitive);
    return out;
}

// The view's rectangle is the design place with a fixed 1065×538 design size, scaled by the units.
ResourcePage::ResourcePage(const DesignUnits& u, QString viewName, QPoint place, QString pageFile, QWidget* parent)
    : QWidget(parent), m_engine(std::make_unique<Engine>()), m_viewName(std::move(viewName)), m_pageFile(std::move(pageFile)),
      m_geometry(u.rect(place.x(), place.y(), 1065, 538)) {
    m_elastic = new ElasticGeometry(this);
}

ResourcePage::~ResourcePage() = default;

QWidget* ResourcePage::view() const { return m_engine->view; }

PageLoader::PageLoader(ResourcePage& page, QString lastReleaseFolder, QString picturesFolder)
    : m_page(page), m_folder(std::move(lastReleaseFolder)), m_pictures(std::move(picturesFolder)) {}

std::optional<QString> PageLoader::load() {
    const QString path = m_folder + u'/' + m_page.m_pageFile;
    QFile file(path);
    // On failure the error text returns before the view is touched, so a shown page stays; if the
    // first load fails, view() stays null.
    if (!file.open(QIODevice::ReadOnly))
        return texts::cannotOpenFile(path, file.errorString());
    // At most 8 MiB (8 << 20 bytes) are read; anything past that is not shown.
    const QByteArray bytes = file.read(8 << 20);
    if (!m_page.m_engine->view) {
        auto* view = new QWebEngineView(&m_page);
        view->setObjectName(m_page.m_viewName);
        view->setGeometry(m_page.m_geometry);
        view->show();
        m_page.m_elastic->add(view, Stretch::Both);
        m_page.m_engine->view = view;
    }
    // The page's own folder is its base, so relative references work as well.
    m_page.m_engine->view->setHtml(pageForEngine(QString::fromUtf8(bytes), m_pictures),
                                   QUrl::fromLocalFile(QDir(m_folder).absolutePath() + u'/'));
    // An empty optional means the page was set.
    return std::nullopt;
}

}  // namespace telvora
