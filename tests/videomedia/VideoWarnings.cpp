/*
 * While a TVideoWarnings object exists, a Qt message handler records the text of each
 * warning-level message in a shared list under a mutex and then hands every message to the handler
 * it replaced, if there was one. Count and All read that list.
 */
#include "VideoWarnings.h"

#include <QMutex>
#include <QtGlobal>

namespace {

QMutex gLock;
QStringList gTexts;
QtMessageHandler gPrevious = nullptr;

void Collect(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtWarningMsg) {
    // The lock covers only the list; the previous handler is called outside it.
    QMutexLocker lock(&gLock);
    gTexts << Text;
  }
  if (gPrevious) gPrevious(Type, Context, Text);
}

}  // namespace

TVideoWarnings::TVideoWarnings() {
  QMutexLocker lock(&gLock);
  gTexts.clear();
  gPrevious = qInstallMessageHandler(Collect);
}

TVideoWarnings::~TVideoWarnings() {
  qInstallMessageHandler(gPrevious);
  QMutexLocker lock(&gLock);
  gTexts.clear();
}

int TVideoWarnings::Count(const QString& Part) const {
  QMutexLocker lock(&gLock);
  int n = 0;
  for (const QString& text : gTexts) n += text.contains(Part);
  return n;
}

QStringList TVideoWarnings::All() const {
  QMutexLocker lock(&gLock);
  return gTexts;
}
