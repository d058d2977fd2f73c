#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

// A web server of the test's own on a free loopback port: each path answers
// with its body in one response, unknown paths with 404. Runs on the GUI
// thread, so the test must keep events flowing while a player reads.
class TTinyHttpServer : public QTcpServer {
 public:
  TTinyHttpServer() {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  QMap<QByteArray, QByteArray> Bodies;
  QList<QByteArray> Asked;

  QString Url(const QString& Path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(Path);
  }

 private:
  void Answer(QTcpSocket* Socket) {
    QByteArray& request = FRequests[Socket];
    request += Socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() > 1 ? words[1] : QByteArray();
    FRequests.remove(Socket);
    Asked << path;
    QByteArray response;
    if (Bodies.contains(path)) {
      const QByteArray& body = Bodies[path];
      response = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    } else {
      response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    Socket->write(response);
    Socket->disconnectFromHost();
  }

  QMap<QTcpSocket*, QByteArray> FRequests;
};
