// A small HTTP server on 127.0.0.1 for tests: fixed answers by path, redirects, and files of a folder.
#pragma once

#include <QHash>
#include <QTcpServer>
#include <functional>

namespace telvora::test {

class HttpServer : public QTcpServer {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location;  // for redirects
        qint64 announce = -1;  // Content-Length to announce instead of the body's size
        int cutShort = 0;      // the first this many answers send half the body and close
    };
    HttpServer();
    QString base() const;  // "http://127.0.0.1:PORT/"
    void answer(const QByteArray& path, Answer a) { m_answers.insert(path, std::move(a)); }
    // Other paths are served from this folder when it holds the file.
    void serveFolder(const QString& folder) { m_folder = folder; }
    // Called with the path of each request before it is answered.
    std::function<void(const QByteArray&)> onRequest;
    QList<QByteArray> userAgents;
    QList<QByteArray> paths;

private:
    void respond(class QTcpSocket* socket, const QByteArray& request);
    QHash<QByteArray, Answer> m_answers;
    QString m_folder;
};

// A port on 127.0.0.1 with no listener.
quint16 closedPort();

}  // namespace telvora::test
