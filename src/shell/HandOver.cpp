#include "shell/HandOver.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

namespace quorvel {
namespace {

// A file name longer than this is no file name.
constexpr quint32 kMaxNameBytes = 65536;
constexpr int kHeaderBytes = 4;
// A connection that does not send its name in this time is dropped.
constexpr int kReadTimeoutMs = 5000;
constexpr char kTaken = 'y';

}  // namespace

QString HandOverPath(const QString& lockPath) {
  if (lockPath.isEmpty()) return {};
  QString base = lockPath;
  if (base.endsWith(QStringLiteral(".lock"))) base.chop(5);
  return base + QStringLiteral(".socket");
}

bool PeerIsThisUser(int fd) {
  struct ucred peer {};
  socklen_t size = sizeof(peer);
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      size != sizeof(peer))
    return false;
  return peer.uid == ::geteuid();
}

HandOverServer::HandOverServer(QObject* parent) : QObject(parent) {
  // Only the user may reach the socket, whatever folder it is in.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &HandOverServer::Accept);
}

HandOverServer::~HandOverServer() { server_.close(); }

bool HandOverServer::Listen(const QString& path) {
  if (path.isEmpty()) return false;
  if (server_.listen(path)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // The holder of the lock is the only copy that listens: what is there was left by a copy
  // that ended without closing it.
  QLocalServer::removeServer(path);
  return server_.listen(path);
}

void HandOverServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
    Read(socket);
  }
}

void HandOverServer::Read(QLocalSocket* socket) {
  if (socket->bytesAvailable() < kHeaderBytes) return;
  const QByteArray header = socket->peek(kHeaderBytes);
  const quint32 size = qFromBigEndian<quint32>(header.constData());
  if (size == 0 || size > kMaxNameBytes) {
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < kHeaderBytes + static_cast<qint64>(size)) return;
  socket->read(kHeaderBytes);
  const QString file = QFile::decodeName(socket->read(size));
  socket->write(&kTaken, 1);
  socket->flush();
  socket->disconnectFromServer();
  emit fileHandedOver(file);
}

bool HandOverFile(const QString& path, const QString& file, int timeoutMs) {
  if (path.isEmpty()) return false;
  const QByteArray name = QFile::encodeName(file);
  if (name.isEmpty() || static_cast<quint32>(name.size()) > kMaxNameBytes) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeoutMs)) return false;
  // The name goes to no one but a copy of the user's own.
  if (!PeerIsThisUser(static_cast<int>(socket.socketDescriptor()))) return false;
  char header[kHeaderBytes];
  qToBigEndian<quint32>(static_cast<quint32>(name.size()), header);
  socket.write(header, kHeaderBytes);
  socket.write(name);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kTaken;
}

}  // namespace quorvel
