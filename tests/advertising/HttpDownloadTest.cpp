/*
 * Tests THttpDownload::Get against a loopback TPictureServer: only http addresses are fetched,
 * redirects are followed up to MaxRedirects, answers over MaxBytes are refused, and a failed fetch
 * gives no data. The server splits each request line to get the path, picks a canned reply for
 * that path and then closes the connection. Fetch runs Get on another thread while qWaitFor keeps
 * this thread's event loop serving.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <future>

#include "platform/net/uHttpDownload.h"

namespace {

// A loopback web server answering by path: a picture, redirects (to itself,
// round in a circle, to another scheme) and bodies larger than the cap,
// with and without a declared length.
class TPictureServer : public QObject {
 public:
  TPictureServer() {
    // Binds to any free loopback port; Url reads back the port that was chosen.
    FServer.listen(QHostAddress::LocalHost);
    QObject::connect(&FServer, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray request = socket->readAll();
          // In a request line such as GET /hop2 HTTP/1.1, the second space-separated field is the
          // path. A request with no space gives an empty path, which gets the 404.
          const QByteArray path = request.split(' ').value(1);
          answer(*socket, path);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString Url(const char* Path) const {
    return QStringLiteral("http://127.0.0.1:%1%2")
        .arg(FServer.serverPort())
        .arg(QLatin1String(Path));
  }

 private:
  void answer(QTcpSocket& Socket, const QByteArray& Path) {
    auto redirect = [&](const QByteArray& To) {
      Socket.write("HTTP/1.1 302 Found\r\nLocation: " + To +
                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    };
    if (Path == "/picture") {
      Socket.write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    } else if (Path.startsWith("/hop")) {
      // Starting from /hop2, left is 2, so the chain is /hop1, /hop0, then /picture: three
      // redirects in all. /hop5 needs six, more than the test's limit of three.
      const int left = Path.mid(4).toInt();
      if (left > 0)
        redirect("/hop" + QByteArray::number(left - 1));
      else
        redirect("/picture");
    } else if (Path == "/circle") {
      redirect("/circle");
    } else if (Path == "/elsewhere") {
      redirect("ftp://127.0.0.1/picture");
    } else if (Path == "/declared") {
      // The declared length is far above the 8 MiB cap, while the body actually sent is only 1000
      // bytes.
      Socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\nConnection: close\r\n\r\n");
      Socket.write(QByteArray(1000, 'x'));
    } else if (Path == "/undeclared") {
      Socket.write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      // 9 << 20 is 9 MiB, one more than the 8 << 20 cap, and no length is given. The end of the
      // body is marked by the close below.
      Socket.write(QByteArray(9 << 20, 'x'));
    } else {
      Socket.write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    Socket.disconnectFromHost();
  }

  QTcpServer FServer;
};

// Get blocks; the server answers from this thread's event loop meanwhile.
THttpDownload::TResult Fetch(const QString& Url, const THttpDownload::TOptions& Options = {}) {
  // The lambda captures Url and Options by reference. They stay valid because this function does
  // not return before get().
  auto result = std::async(std::launch::async, [&] { return THttpDownload::Get(Url, Options); });
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
      30000));
  // If the 30-second wait timed out, get() still blocks until Get returns.
  return result.get();
}

TEST(HttpDownload, OnlyWebAddressesSmallAnswersAndAFewRedirectsAreFollowed) {
  TPictureServer server;
  THttpDownload::TOptions options;
  options.MaxRedirects = 3;
  options.MaxBytes = 8 << 20;
  const struct {
    const char* Case;
    QString Url;
    bool Ok;
  } cases[] = {
      {"a picture", server.Url("/picture"), true},
      {"three redirects", server.Url("/hop2"), true},
      {"too many redirects", server.Url("/hop5"), false},
      {"redirects in a circle", server.Url("/circle"), false},
      {"a redirect to another scheme", server.Url("/elsewhere"), false},
      {"a declared length above the cap", server.Url("/declared"), false},
      {"a body above the cap", server.Url("/undeclared"), false},
      {"not found", server.Url("/missing"), false},
      {"a file address", QStringLiteral("file:///etc/passwd"), false},
      {"no scheme", QStringLiteral("127.0.0.1/picture"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const THttpDownload::TResult r = Fetch(c.Url, options);
    EXPECT_EQ(r.Ok, c.Ok) << r.Error.toStdString();
    if (c.Ok)
      EXPECT_EQ(r.Data, QByteArray("hello"));
    else
      EXPECT_TRUE(r.Data.isEmpty());
  }
}

}  // namespace
