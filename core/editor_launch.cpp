/*
 * Prepares the editor's start. If no example-draft marker file is found, a fetched package is
 * unzipped into the article folder and deleted only when that succeeds. The single editor is then
 * claimed through the hand-shake file's launcher id.
 */
#include "editor_launch.h"

#include "handshake.h"
#include "user_texts.h"
#include "zip_extract.h"

#include <QDir>
#include <QFile>

namespace telvora {
namespace {

// Any one of these files counts as the examples being present.
const char* const kMarkers[] = {"good.jpg", "Example-1.tbg", "Example-5.tbg"};

}  // namespace

bool exampleDraftsPresent(const InstallDir& dir) {
    const QString articles = dir.path(QString::fromLatin1(kArticleFolder));
    for (const char* marker : kMarkers)
        if (QFile::exists(articles + u'/' + QLatin1String(marker))) return true;
    return false;
}

std::optional<QString> ensureExampleDrafts(const InstallDir& dir, const QString& serverBase, const FetchFile& fetch) {
    if (exampleDraftsPresent(dir)) return std::nullopt;
    const QString articles = dir.path(QString::fromLatin1(kArticleFolder));
    const QString package = dir.path(QString::fromLatin1(kUpgradeFolder)) + QStringLiteral("/Article_Spell.zip");
    // fetch's result is not checked: a failed fetch surfaces as the unpacking's error. An empty
    // serverBase passes an empty address.
    fetch(serverBase.isEmpty() ? QString() : serverBase + QLatin1String(kExamplesPackagePath), package);
    // The target folder is created before unpacking, and a failure here is reported without
    // touching the package.
    if (!QDir().mkpath(articles)) return texts::cannotCreateFolder(articles);
    const UnzipResult unzipped = UnzipToFolder(package, articles);
    if (!unzipped.ok) return unzipped.error;  // the package stays for a look; the next press tries again
    // The package is removed only after a successful unpack.
    QFile::remove(package);
    return std::nullopt;
}

EditorClaim claimEditor(const InstallDir& dir) {
    Handshake handshake(dir);
    // An id that already says running is left untouched.
    if (handshake.launcherId() == kEditorRunning) return EditorClaim::AlreadyRunning;
    // Any other id, including the launcher's own, is overwritten with the running mark.
    handshake.setLauncherId(kEditorRunning);
    return EditorClaim::Claimed;
}

}  // namespace telvora
