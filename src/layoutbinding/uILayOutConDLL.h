#pragma once

#include <QRect>

#include "tessel/TesselHost.h"

class QWidget;
class TDesignedMedia;

// The layout library as the rest of the program uses it. Each call forwards
// to the library's export of the same name; while the library is not bound
// every call does nothing and the queries answer "nothing there".
class ILayOutConDLL {
 public:
  virtual ~ILayOutConDLL() = default;

  virtual void SetContainer(QWidget* ALaidOutContainer) = 0;
  // Binds con and stores the library's handle in the media's LaidOutCon;
  // then tells the library whether the media may be resized.
  virtual tessel::TLaidOutCon* AddDragCon(QWidget* con, TDesignedMedia* DesignedMedia) = 0;
  virtual void BindLaidOutCon(tessel::TLaidOutCon* LaidOutCon, QWidget* con,
                              TDesignedMedia* DesignedMedia) = 0;
  virtual void RefreshCon(QWidget* con, const QRect& Rect) = 0;
  virtual void RangeCon(int RangeStyle) = 0;
  virtual void AddActiveCon(QWidget* con) = 0;
  virtual void ClearActiveCon() = 0;
  virtual void DeleteLaidOutCon(QWidget* con) = 0;
  virtual void ClearLaidOutCon() = 0;
  virtual void ShortCutKey_Delete() = 0;
  virtual void ShortCutKey_Ctrl_A() = 0;
  // A copy of the library's selection: the library rebuilds its own list on
  // every request, so callers keep this one.
  virtual tessel::TDesignedMediaList GetActiveDesignedMediaList() = 0;
  virtual void UpdateZOrderConsList() = 0;
  // -1 for a control the library does not know.
  virtual int GetConZOrder(QWidget* Con) = 0;
  virtual void DisableHandleMessage() = 0;
  virtual void EnableHandleMessage() = 0;
  virtual void DisableZoomLaidOutCon(tessel::TLaidOutCon* LaidOutCon) = 0;
  virtual void EnableZoomLaidOutCon(tessel::TLaidOutCon* LaidOutCon) = 0;
  virtual void LockView() = 0;
  virtual void UnLockView() = 0;
};
