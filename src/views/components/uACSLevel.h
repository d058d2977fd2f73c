#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

class TACSSoundSpectrum;

// Moves the main window's two recording level meters (left and right)
// with the sound the program's listener hears: every 150 ms, on the GUI
// thread, each meter shows its channel's level as a percentage of the full
// value 40. A silent meter falls instead of dropping at once; without a show
// it rests at 0.
class TACSLevel : public QObject {
 public:
  static constexpr int PeriodMs = 150;

  TACSLevel(TACSSoundSpectrum* aSource, QProgressBar* aLeft, QProgressBar* aRight,
            QObject* Parent = nullptr);

  // Value 0 to 40 as the meters' percentage.
  static int Percent(double Value);
  // One reading, as the timer takes it.
  void Update();

 private:
  TACSSoundSpectrum* FSource;
  QPointer<QProgressBar> FLevelBars[2];
  QTimer FTimer;
};
