#pragma once

#include <QString>

// The remembered password, "eps.dat" in the settings folder, readable by
// its owner alone. The pass phrase comes from the settings ("Password Key"),
// whose default is the phrase earlier files were written with.
class TSavePassword {
 public:
  explicit TSavePassword(QString aFileName, QString aKey);
  // The settings folder's file, with the settings' pass phrase.
  static TSavePassword Default();
  // The stream key of the streaming server ("push.dat"), kept the same way.
  static TSavePassword PushKey();

  // False when the file could not be written (Error says why); the old
  // file is then kept as it was.
  bool SavePassword(const QString& Password);
  // Empty when there is no file, an empty first line or a line that does
  // not decrypt.
  QString GetPassword() const;
  void DeletePassword();

  QString FileName() const { return FFileName; }
  QString Error() const { return FError; }

 private:
  QString FFileName;
  QString FKey;
  QString FError;
};
