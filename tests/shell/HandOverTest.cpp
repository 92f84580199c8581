// The hand-over channel on its own: a name handed over arrives whole at the running copy's
// end, a message that is no name is dropped, a stale channel is replaced, and the peer check
// knows the user's own processes.
#include "shell/HandOver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "common/ViewerUnderTest.h"

namespace quorvel {
namespace {

using test::WaitFor;

TEST(HandOver, TheChannelLivesBesideTheLock) {
  EXPECT_EQ(HandOverPath("/run/user/1000/quorvel/quorvel.lock"),
            "/run/user/1000/quorvel/quorvel.socket");
  EXPECT_EQ(HandOverPath("/tmp/own"), "/tmp/own.socket");
  EXPECT_EQ(HandOverPath(""), "");
}

TEST(HandOver, ANameArrivesWholeAndAStaleChannelIsReplaced) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("quorvel.socket");
  {
    // What a copy that crashed leaves: a socket file no one listens on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    ASSERT_LT(static_cast<std::size_t>(bytes.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
  }
  HandOverServer server;
  ASSERT_TRUE(server.Listen(path));
  std::vector<QString> received;
  QObject::connect(&server, &HandOverServer::fileHandedOver,
                   [&received](const QString& file) { received.push_back(file); });

  // Blanks, a line break and letters beyond ASCII are all part of a name.
  const QString name = QString::fromUtf8("/data/path with blanks/\xc3\xa9thane\nrun.xyz");
  auto taken = std::async(std::launch::async, [&] { return HandOverFile(path, name); });
  ASSERT_TRUE(WaitFor([&] { return !received.empty(); }));
  EXPECT_TRUE(taken.get());
  EXPECT_EQ(received, std::vector<QString>{name});

  EXPECT_FALSE(HandOverFile(dir.filePath("nobody.socket"), name, 200)) << "no copy listens";
}

TEST(HandOver, AMessageThatIsNoNameIsDropped) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quorvel.socket");
  HandOverServer server;
  ASSERT_TRUE(server.Listen(path));
  int received = 0;
  QObject::connect(&server, &HandOverServer::fileHandedOver, [&received] { ++received; });
  for (const QByteArray& message : {QByteArray("\0\0\0\0", 4), QByteArray("\x7f\xff\xff\xff"
                                                                          "abc",
                                                                          7)}) {
    QLocalSocket socket;
    socket.connectToServer(path);
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(message);
    socket.flush();
    EXPECT_TRUE(WaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }))
        << "the channel hangs up";
  }
  EXPECT_EQ(received, 0);
}

TEST(HandOver, ThePeerCheckKnowsTheUsersOwnProcesses) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  EXPECT_TRUE(PeerIsThisUser(ends[0]));
  ::close(ends[0]);
  ::close(ends[1]);
  EXPECT_FALSE(PeerIsThisUser(-1));
  // A file is not a socket: nobody is at its other end.
  QTemporaryDir dir;
  const std::string file = dir.filePath("plain").toStdString();
  const int fd = ::open(file.c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(PeerIsThisUser(fd));
  ::close(fd);
}

}  // namespace
}  // namespace quorvel
