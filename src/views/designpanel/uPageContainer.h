#pragma once

#include <QFrame>

// A page's panel on the design panel: it always covers its parent, has no
// frame, and is hidden until its page is shown.
class TPageContainer : public QFrame {
  Q_OBJECT
 public:
  explicit TPageContainer(QWidget* aDesignPanel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
