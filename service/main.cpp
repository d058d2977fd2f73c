// cadmyra-service: the local reference service. Serves the four SOAP
// services the program calls and the few pages it links to, on loopback,
// from a SQLite database.
//
//   cadmyra-service [--port P] [--db FILE] [--log FILE] [--min-version V]
//                   [--quota-mb MB]
//                   [--fault OPERATION=fault|drop|delay|garbage|empty[@N]]...
//   cadmyra-service [--db FILE] adduser NAME      (the password on stdin)
//   cadmyra-service [--db FILE] seedads NAME [--schedule FILE.json]
//
// With --port 0 (the default) a free port is taken; the first line on
// standard output says where it listens. --log appends one line per call
// ("Service.Operation"); --fault makes an operation fail, for tests: every
// call, or with @N only its Nth call ("empty" answers without a result).
// Uploaded videos are kept in the folder FILE.files beside the database;
// --quota-mb sets each account's upload space (1024 MB by default).
// seedads gives an account its advertising (a schedule document, see
// uServiceAds.cpp; without --schedule a few coloured images and two periods);
// the images are kept in the folder FILE.ads and served under /ADImages.
// --clock-offset S makes the service's clock run S seconds ahead (negative:
// behind) of the machine's.

#include <httplib.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "uServiceOperations.h"
#include "uServicePages.h"
#include "uServiceStore.h"
#include "uSoapMessage.h"

namespace {

struct TArguments {
  int Port = 0;
  QString Db = QStringLiteral("cadmyra-service.db");
  QString Log;
  QString MinimumVersion;
  qint64 QuotaMb = 1024;
  std::map<QString, QString> Faults;  // operation -> kind[@N]
  QString AddUser;
  QString SeedAds;
  QString AdSchedule;
  qint64 ClockOffset = 0;
};

bool parse(const QStringList& Args, TArguments& A, QString& Error) {
  for (int i = 1; i < Args.size(); ++i) {
    const QString& a = Args[i];
    auto value = [&](QString& Out) {
      if (i + 1 >= Args.size()) {
        Error = a + QStringLiteral(" needs a value");
        return false;
      }
      Out = Args[++i];
      return true;
    };
    QString v;
    if (a == QLatin1String("--port")) {
      if (!value(v)) return false;
      bool ok = false;
      A.Port = v.toInt(&ok);
      if (!ok || A.Port < 0 || A.Port > 65535) {
        Error = QStringLiteral("--port: not a port: ") + v;
        return false;
      }
    } else if (a == QLatin1String("--db")) {
      if (!value(A.Db)) return false;
    } else if (a == QLatin1String("--log")) {
      if (!value(A.Log)) return false;
    } else if (a == QLatin1String("--min-version")) {
      if (!value(A.MinimumVersion)) return false;
    } else if (a == QLatin1String("--quota-mb")) {
      if (!value(v)) return false;
      bool ok = false;
      A.QuotaMb = v.toLongLong(&ok);
      if (!ok || A.QuotaMb < 0) {
        Error = QStringLiteral("--quota-mb: not a size: ") + v;
        return false;
      }
    } else if (a == QLatin1String("--fault")) {
      if (!value(v)) return false;
      A.Faults[v.section(QLatin1Char('='), 0, 0)] = v.section(QLatin1Char('='), 1);
    } else if (a == QLatin1String("--clock-offset")) {
      if (!value(v)) return false;
      bool ok = false;
      A.ClockOffset = v.toLongLong(&ok);
      if (!ok) {
        Error = QStringLiteral("--clock-offset: not a number of seconds: ") + v;
        return false;
      }
    } else if (a == QLatin1String("--schedule")) {
      if (!value(A.AdSchedule)) return false;
    } else if (a == QLatin1String("seedads") && i + 1 < Args.size()) {
      A.SeedAds = Args[++i];
    } else if (a == QLatin1String("adduser") && i + 1 < Args.size()) {
      A.AddUser = Args[++i];
    } else {
      Error = QStringLiteral("unknown argument: ") + a;
      return false;
    }
  }
  return true;
}

QString cookieValue(const httplib::Request& Request, const std::string& Name) {
  const std::string header = Request.get_header_value("Cookie");
  for (const QString& part : QString::fromStdString(header).split(QLatin1Char(';'))) {
    const QString p = part.trimmed();
    if (p.startsWith(QString::fromStdString(Name) + QLatin1Char('=')))
      return p.mid(static_cast<int>(Name.size()) + 1);
  }
  return {};
}

class TCallLog {
 public:
  explicit TCallLog(const QString& File) : FFile(File) {
    if (!File.isEmpty()) FFile.open(QIODevice::Append | QIODevice::Text);
  }
  void Add(const QString& Line) {
    std::lock_guard lock(FLock);
    if (!FFile.isOpen()) return;
    FFile.write(Line.toUtf8() + '\n');
    FFile.flush();
  }

 private:
  std::mutex FLock;
  QFile FFile;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TArguments args;
  QString error;
  if (!parse(app.arguments(), args, error)) {
    std::fprintf(stderr, "cadmyra-service: %s\n", qPrintable(error));
    return 2;
  }
  TServiceStore store(args.Db);
  if (!store.IsOpen()) {
    std::fprintf(stderr, "cadmyra-service: cannot open %s: %s\n", qPrintable(args.Db),
                 qPrintable(store.Error()));
    return 1;
  }
  if (!args.AddUser.isEmpty()) {
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.empty() || !store.AddAccount(args.AddUser, QString::fromStdString(password))) {
      std::fprintf(stderr, "cadmyra-service: cannot add %s: %s\n", qPrintable(args.AddUser),
                   password.empty() ? "empty password" : qPrintable(store.Error()));
      return 1;
    }
    std::printf("added %s\n", qPrintable(args.AddUser));
    return 0;
  }

  TServiceAds ads(args.Db, args.Db + QStringLiteral(".ads"), args.ClockOffset);
  if (!ads.IsOpen()) {
    std::fprintf(stderr, "cadmyra-service: cannot open %s: %s\n", qPrintable(args.Db),
                 qPrintable(ads.Error()));
    return 1;
  }
  if (!args.SeedAds.isEmpty()) {
    QJsonObject document;
    if (!args.AdSchedule.isEmpty()) {
      QFile file(args.AdSchedule);
      QJsonParseError parse{};
      if (file.open(QIODevice::ReadOnly))
        document = QJsonDocument::fromJson(file.readAll(), &parse).object();
      if (!file.isOpen() || parse.error != QJsonParseError::NoError || document.isEmpty()) {
        std::fprintf(stderr, "cadmyra-service: %s: not a schedule document\n",
                     qPrintable(args.AdSchedule));
        return 1;
      }
    }
    if (!store.Account(args.SeedAds) || !ads.Seed(args.SeedAds, document)) {
      std::fprintf(stderr, "cadmyra-service: cannot seed the advertising of %s: %s\n",
                   qPrintable(args.SeedAds),
                   store.Account(args.SeedAds) ? qPrintable(ads.Error()) : "no such account");
      return 1;
    }
    std::printf("seeded the advertising of %s\n", qPrintable(args.SeedAds));
    return 0;
  }

  // SIGINT and SIGTERM end the server cleanly, from a thread of our own.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  TServiceOperations operations(store, args.MinimumVersion, args.Db + QStringLiteral(".files"),
                                args.QuotaMb << 20);
  operations.SetAds(&ads);
  TCallLog log(args.Log);
  std::mutex countLock;
  std::map<QString, int> callCounts;  // operation -> calls so far
  httplib::Server server;
  server.set_read_timeout(10, 0);
  server.set_write_timeout(10, 0);
  server.set_payload_max_length(64u << 20);

  server.Post(R"(/CADMYRAService/(\w+)\.asmx)", [&](const httplib::Request& req,
                                                   httplib::Response& res) {
    TServiceOperations::TCall call;
    call.Service = QString::fromStdString(req.matches[1]);
    call.ClientIP = QString::fromStdString(req.remote_addr);
    call.Session = cookieValue(req, "ASP.NET_SessionId");
    if (call.Session.isEmpty()) {
      call.Session = QString::number(QRandomGenerator::system()->generate64(), 36);
      res.set_header("Set-Cookie",
                     ("ASP.NET_SessionId=" + call.Session.toStdString() + "; path=/; HttpOnly"));
    }
    if (!TSoapMessage::ParseRequest(req.body, call.Operation)) {
      res.status = 500;
      res.set_content(TSoapMessage::Fault("soap:Client", "Request format is invalid."),
                      "text/xml; charset=utf-8");
      return;
    }
    const QString op = call.Operation.Name;
    log.Add(call.Service + QLatin1Char('.') + op);
    int callNumber = 0;
    {
      std::lock_guard lock(countLock);
      callNumber = ++callCounts[op];
    }
    const auto fault = args.Faults.find(op);
    const QString kind = fault == args.Faults.end() ? QString() : fault->second.section('@', 0, 0);
    const QString only = fault == args.Faults.end() ? QString() : fault->second.section('@', 1);
    if (!kind.isEmpty() && (only.isEmpty() || only.toInt() == callNumber)) {
      if (kind == QLatin1String("empty")) {
        res.set_content(TSoapMessage::Response(op, nullptr), "text/xml; charset=utf-8");
        return;
      }
      if (kind == QLatin1String("delay")) {
        std::this_thread::sleep_for(std::chrono::seconds(10));
      } else if (kind == QLatin1String("garbage")) {
        res.set_content("<html><body><h1>Service Unavailable</h1>", "text/html");
        return;
      } else if (kind == QLatin1String("drop")) {
        // Promise an answer and end the connection before it is whole.
        res.set_content_provider(
            1000, "text/xml; charset=utf-8",
            [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
      } else {
        res.status = 500;
        res.set_content(TSoapMessage::Fault("soap:Server", "Server was unable to process request."),
                        "text/xml; charset=utf-8");
        return;
      }
    }
    const TServiceOperations::TAnswer answer = operations.Run(call);
    if (!answer.Known) {
      res.status = 500;
      res.set_content(
          TSoapMessage::Fault("soap:Client",
                              "Server did not recognize the value of HTTP Header SOAPAction."),
          "text/xml; charset=utf-8");
      return;
    }
    res.set_content(TSoapMessage::Response(op, answer.Result ? &*answer.Result : nullptr),
                    "text/xml; charset=utf-8");
  });
  TServicePages::Install(server, store);
  // The advertising images, read-only; the mount refuses paths that leave
  // the folder.
  QDir().mkpath(ads.Folder());
  server.set_mount_point("/ADImages", QFile::encodeName(ads.Folder()).toStdString());

  const int port = args.Port == 0 ? server.bind_to_any_port("127.0.0.1")
                                  : (server.bind_to_port("127.0.0.1", args.Port) ? args.Port : -1);
  if (port <= 0) {
    std::fprintf(stderr, "cadmyra-service: cannot listen on 127.0.0.1:%d\n", args.Port);
    return 1;
  }
  ads.SetImageBaseUrl(QStringLiteral("http://127.0.0.1:%1/ADImages").arg(port));
  std::printf("cadmyra-service: listening on http://127.0.0.1:%d\n", port);
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  server.listen_after_bind();
  // Ended by a signal, or the server failed: either way the stopper ends.
  if (stopper.joinable()) {
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  }
  return 0;
}
