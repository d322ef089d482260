/*
 * Runs one GET to completion on the calling thread by spinning a local QEventLoop until the reply
 * finishes. Each readyRead chunk is written straight to the already truncated file, then any bytes
 * left at the end. Success needs no network error, no short write and a non-empty file.
 */
#include "fetch.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace telvora {

bool FetchToFile(const QString& address, const QString& targetPath, const FetchOptions& options) {
    if (address.isEmpty() || targetPath.isEmpty()) return false;
    QFile file(targetPath);
    // The file is opened and truncated before the address is checked, so an invalid or non-HTTP
    // address still leaves an empty file behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;

    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, options.userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.maxRedirects);
    request.setTransferTimeout(options.timeoutMs);

    QNetworkReply* reply = manager.get(request);
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        const QByteArray chunk = reply->readAll();
        if (file.write(chunk) != chunk.size()) writeFailed = true;
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The window is blocked while the fetch runs: clicks and keys wait until it has ended.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Bytes that arrived after the last readyRead are drained here; a short write at either point
    // marks the whole fetch failed.
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (file.write(rest) != rest.size()) writeFailed = true;
    const bool ok = reply->error() == QNetworkReply::NoError && !writeFailed && file.size() > 0;
    reply->deleteLater();
    file.close();
    return ok;
}

}  // namespace telvora
