/*
 * Serves HTTP/1.1 on the loopback address for tests. Each accepted socket gets its own heap buffer
 * that gathers bytes until the header block ends. respond then takes the request path, records it
 * and any User-Agent, and answers from the fixed answers, otherwise from the served folder,
 * otherwise with 404. Every reply closes the connection.
 */
#include "test_http_server.h"

#include <QFile>
#include <QTcpSocket>

namespace telvora::test {

HttpServer::HttpServer() {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            // The buffer lives exactly as long as its connection and is deleted in the
            // disconnected handler.
            auto* buffer = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                // Only the header end is awaited; a request body is never read before answering.
                if (buffer->contains("\r\n\r\n")) {
                    respond(socket, *buffer);
                    buffer->clear();
                }
            });
            connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                delete buffer;
                socket->deleteLater();
            });
        }
    });
}

QString HttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

void HttpServer::respond(QTcpSocket* socket, const QByteArray& request) {
    const QList<QByteArray> lines = request.split('\n');
    // The path is the second word of the request line, e.g. "GET /a.zip HTTP/1.1" gives "/a.zip",
    // with any query string kept.
    const QByteArray path = lines.value(0).split(' ').value(1);
    paths << path;
    if (onRequest) onRequest(path);
    for (const QByteArray& l : lines)
        if (l.toLower().startsWith("user-agent:")) userAgents << l.mid(11).trimmed();
    Answer a{404, "not found", {}};
    if (m_answers.contains(path)) {
        Answer& stored = m_answers[path];
        a = stored;
        // The stored count drops while the copy a keeps the old value, so with cutShort 2 the
        // first two replies are cut and the third is whole.
        if (stored.cutShort > 0) --stored.cutShort;
    } else if (!m_folder.isEmpty()) {
        QFile f(m_folder + QString::fromUtf8(path));
        if (f.open(QIODevice::ReadOnly)) a = {200, f.readAll(), {}};
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Other") + "\r\n";
    if (!a.location.isEmpty()) out += "Location: " + a.location + "\r\n";
    // The Content-Length stays at the full size even when only half the body is sent, so the
    // client sees the connection end early.
    const qint64 announced = a.announce >= 0 ? a.announce : a.body.size();
    const QByteArray body = a.cutShort > 0 ? a.body.left(a.body.size() / 2) : a.body;
    out += "Content-Length: " + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + body;
    socket->write(out);
    socket->disconnectFromHost();
}

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Listening without a port lets the system pick a free one.
    return probe.serverPort();  // closed again when probe goes away
}

}  // namespace telvora::test
