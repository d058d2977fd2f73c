#pragma once

#include <QString>
#include <QTemporaryDir>

// A private CADMYRA_HOME for one test: settings and data files go to a fresh
// temporary folder, never to the user's own folders, and the previous value
// is put back when the test ends.
class TTestHome {
 public:
  TTestHome();
  ~TTestHome();
  TTestHome(const TTestHome&) = delete;
  TTestHome& operator=(const TTestHome&) = delete;

  QString path() const { return FDir.path(); }
  QString file(const QString& name) const { return FDir.filePath(name); }

 private:
  QTemporaryDir FDir;
  QByteArray FPrevious;
  bool FHadPrevious = false;
};
