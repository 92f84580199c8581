#pragma once
// Handing a file to the running copy: `quorvel FILE` while a copy of the user's runs gives
// FILE to that copy, which opens it in another viewer window, and ends. The channel is a
// local socket beside the single-instance lock, in the user's own runtime folder; each end
// checks that the process at the other end runs as the same user, and a message is only
// the length of the file's name and the name.

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace quorvel {

// The channel of the copy that holds the lock at `lockPath` ("NAME.lock" gives
// "NAME.socket"); empty for an empty lock path.
QString HandOverPath(const QString& lockPath);

// True when the process at the other end of the connected local socket `fd` runs as the
// user this program runs as.
bool PeerIsThisUser(int fd);

// The running copy's end: it listens for as long as it lives.
class HandOverServer : public QObject {
  Q_OBJECT

 public:
  explicit HandOverServer(QObject* parent = nullptr);
  ~HandOverServer() override;

  // Listens at `path`. A channel left behind by a copy that ended is replaced: only the
  // holder of the lock listens. False when no channel can be had.
  bool Listen(const QString& path);

 signals:
  // A copy of the user's handed over `file` (an absolute name).
  void fileHandedOver(const QString& file);

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  QLocalServer server_;
};

// The starting copy's end: gives `file` to the copy listening at `path`. True once that copy
// has taken it; false when there is no such copy of the user's or it did not answer within
// `timeoutMs`.
bool HandOverFile(const QString& path, const QString& file, int timeoutMs = 5000);

}  // namespace quorvel
