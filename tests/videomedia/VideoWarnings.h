#pragma once

#include <QString>
#include <QStringList>

// Collects what the program tells the user while no window exists (its
// warnings), so a test can count how often it was told. One at a time.
class TVideoWarnings {
 public:
  TVideoWarnings();
  ~TVideoWarnings();
  TVideoWarnings(const TVideoWarnings&) = delete;
  TVideoWarnings& operator=(const TVideoWarnings&) = delete;

  // How many collected texts contain Part.
  int Count(const QString& Part) const;
  QStringList All() const;
};
