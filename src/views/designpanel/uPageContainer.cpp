#include "views/designpanel/uPageContainer.h"

#include <QEvent>

TPageContainer::TPageContainer(QWidget* aDesignPanel) : QFrame(aDesignPanel) {
  setObjectName(QStringLiteral("PageContainer"));
  setFrameShape(QFrame::NoFrame);
  hide();
  if (!aDesignPanel) return;
  setGeometry(aDesignPanel->rect());
  // The design panel changes size with the settings and the window; the
  // page must keep covering it.
  aDesignPanel->installEventFilter(this);
}

bool TPageContainer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  return QFrame::eventFilter(watched, event);
}
