#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class TMainForm;

// Keeps the main window's title on the programme being designed: its name,
// with "*" while it holds changes not yet saved ("我的视频* - Cadmyra").
// It looks once a second; during a show it keeps the last mark, since the
// comparison would hold up the sampler.
class TMainFormTitle : public QObject {
 public:
  static constexpr int CheckMs = 1000;

  explicit TMainFormTitle(TMainForm& aForm);

  // The title for a project file (empty: none yet) and its unsaved state.
  static QString Title(const QString& ProjectFile, bool Unsaved);
  // Looks at the programme now.
  void Refresh();

 private:
  TMainForm& FForm;
  QTimer FTimer;
  bool FUnsaved = false;
};
