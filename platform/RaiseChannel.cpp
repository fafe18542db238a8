#include "RaiseChannel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {

const QString kFileName = QStringLiteral("lanxi-workstation.socket");
const QByteArray kRaise = QByteArrayLiteral("raise\n");

} // namespace

RaiseChannel::RaiseChannel(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_path(folder + u'/' + kFileName)
{}

bool RaiseChannel::listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the holder of the instance lock gets here, so a socket file at the
    // path is one a crashed copy left.
    QLocalServer::removeServer(m_path);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // The request is one short line; anything else is ignored.
                if (peer->bytesAvailable() < kRaise.size())
                    return;
                if (peer->read(kRaise.size()) == kRaise)
                    emit raiseRequested();
                peer->disconnectFromServer();
            });
        }
    });
    return m_server->listen(m_path);
}

bool RaiseChannel::askRunningCopy(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
