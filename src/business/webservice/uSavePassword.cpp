/*
 * Keeps one secret as a single encrypted line in a file of the config folder, with the settings'
 * pass phrase as key; Default and PushKey differ only in the file name. SavePassword writes
 * through TSafeFileWriter::WritePrivate and records its cause in FError; GetPassword decrypts the
 * first line.
 */
#include "business/webservice/uSavePassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/components/uEncryptString_AES.h"
#include "common/params/uSystemParameter.h"
#include "platform/files/uSafeFileWriter.h"
#include "platform/paths/uAppPaths.h"

TSavePassword::TSavePassword(QString aFileName, QString aKey)
    : FFileName(std::move(aFileName)), FKey(std::move(aKey)) {}

TSavePassword TSavePassword::Default() {
  const TSystemParameter settings;
  return TSavePassword(QDir(AppPaths::ConfigDir()).filePath(QStringLiteral("eps.dat")),
                       settings.PasswordKey);
}

TSavePassword TSavePassword::PushKey() {
  const TSystemParameter settings;
  return TSavePassword(QDir(AppPaths::ConfigDir()).filePath(QStringLiteral("push.dat")),
                       settings.PasswordKey);
}

bool TSavePassword::SavePassword(const QString& Password) {
  const QByteArray line = TEncryptString_AES(FKey).Encrypt(Password) + "\r\n";
  // A failure to make the folder is not checked here; it surfaces in WritePrivate's result.
  QDir().mkpath(QFileInfo(FFileName).absolutePath());
  const TSafeFileWriter::TResult result = TSafeFileWriter::WritePrivate(FFileName, line);
  FError = result.Cause();
  return result.Ok();
}

QString TSavePassword::GetPassword() const {
  QFile file(FFileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Only the first line is read, at most 64 KiB.
  const QByteArray line = file.readLine(64 * 1024);
  QString password;
  TEncryptString_AES(FKey).Decrypt(line, password);
  return password;
}

void TSavePassword::DeletePassword() {
  // A missing file is left alone.
  if (QFile::exists(FFileName)) QFile::remove(FFileName);
}
