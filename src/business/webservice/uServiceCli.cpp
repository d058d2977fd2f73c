#include "business/webservice/uServiceCli.h"

#include <QFile>
#include <QTextStream>

#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"
#include "common/consts/uPublicType.h"
#include "common/params/uSystemParameter.h"

namespace {

void Line(std::FILE* Stream, const QString& Text) {
  std::fprintf(Stream, "%s\n", Text.toUtf8().constData());
  std::fflush(Stream);
}

int Fail(std::FILE* Err, const QString& Why) {
  Line(Err, QStringLiteral("cadmyra-cli: %1").arg(Why));
  return 1;
}

std::vector<TCommandLine::TOption> AccountOptions() {
  return {TCommandLine::TOption::String(
              QStringLiteral("--service"), QStringLiteral("URL"),
              QStringLiteral("the service's address, http://HOST[:PORT] (default: the settings')")),
          TCommandLine::TOption::String(QStringLiteral("--user"), QStringLiteral("NAME"),
                                        QStringLiteral("the account"))
              .Required(),
          TCommandLine::TOption::Path(QStringLiteral("--password-file"), QStringLiteral("FILE"),
                                      QStringLiteral("read the password from FILE's first line "
                                                     "(default: standard input)"))};
}

// The first line of the file, or of standard input; without its line end.
bool ReadPassword(const TCommandLine::TParsed& Parsed, std::FILE* In, QString& Password,
                  QString& Error) {
  QByteArray line;
  if (Parsed.Has(QStringLiteral("--password-file"))) {
    QFile file(Parsed.Value(QStringLiteral("--password-file")));
    if (!file.open(QIODevice::ReadOnly)) {
      Error = QStringLiteral("cannot read the password file: %1").arg(file.errorString());
      return false;
    }
    line = file.readLine(4096);
  } else {
    char buffer[4096];
    if (std::fgets(buffer, sizeof buffer, In)) line = buffer;
  }
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  Password = QString::fromUtf8(line);
  return true;
}

QString ServiceAddress(const TCommandLine::TParsed& Parsed) {
  if (Parsed.Has(QStringLiteral("--service"))) return Parsed.Value(QStringLiteral("--service"));
  TSystemParameter settings;
  return settings.WebAddress;
}

}  // namespace

TCommandLine::TCommand TServiceCli::LoginCommand() {
  return {QStringLiteral("login"),
          QStringLiteral("log in to the service and print the login id and its messages"),
          {},
          AccountOptions()};
}

int TServiceCli::Login(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                       std::FILE* Err) {
  QString password, error;
  if (!ReadPassword(Parsed, In, password, error)) return Fail(Err, error);
  TWebService service(ServiceAddress(Parsed));
  const TUserLogin::TOutcome outcome =
      TUserLogin::Run(service, Parsed.Value(QStringLiteral("--user")), password,
                      QString::fromLatin1(csSoftwareVer));
  if (!outcome.Succeed) return Fail(Err, outcome.Hint);
  Line(Out, QStringLiteral("登录成功: %1").arg(outcome.LoginID));
  if (!outcome.Messages.FormMessage.trimmed().isEmpty())
    Line(Out, outcome.Messages.FormMessage.trimmed());
  if (!outcome.Messages.StateBarMessage.trimmed().isEmpty())
    Line(Out, outcome.Messages.StateBarMessage.trimmed());
  return 0;
}
