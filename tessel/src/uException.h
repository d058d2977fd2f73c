#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tessel {

// The library's error reporter: keeps every reported text and shows it in a
// message box with one OK button. Tests replace the box with their own
// presenter.
class TException {
 public:
  using TPresenter = std::function<void(const QString& text)>;

  explicit TException(QWidget* aOwnerWindow = nullptr);

  void HandleException(const QString& e);
  const QStringList& slException() const { return FslException; }

  void SetPresenter(TPresenter aPresenter) { FPresenter = std::move(aPresenter); }

 private:
  QStringList FslException;
  QPointer<QWidget> FOwnerWindow;
  TPresenter FPresenter;
};

}  // namespace tessel
