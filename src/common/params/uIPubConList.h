#pragma once

#include <QString>
#include <QStringList>
#include "common/consts/uRect.h"

class QWidget;
class QTreeWidget;
class QFileDialog;
class QFontDialog;
class QAbstractButton;
class QMenu;
class QObject;
class QFont;
class TStatusBarEx;

// The main window's shared controls and the small services built on them.
// Every part of the program reaches the main window's controls only through
// this interface, never through the window itself.
class IPubConList {
 public:
  virtual ~IPubConList() = default;

  virtual QWidget* GetMainForm() const = 0;
  virtual void SetMainForm(QWidget* Value) = 0;
  // The main window as an object, for queued calls by name from layers that
  // know no widgets; nullptr without a window.
  virtual QObject* MainFormObject() const = 0;
  virtual QWidget* GetPropertyView() const = 0;
  virtual void SetPropertyView(QWidget* Value) = 0;
  virtual QWidget* GetpnlDesign() const = 0;
  virtual void SetpnlDesign(QWidget* Value) = 0;
  virtual QWidget* GetpnlMediaAct() const = 0;
  virtual void SetpnlMediaAct(QWidget* Value) = 0;
  virtual QWidget* GetpnlShow() const = 0;
  virtual void SetpnlShow(QWidget* Value) = 0;
  virtual QTreeWidget* GettvPageBrowse() const = 0;
  virtual void SettvPageBrowse(QTreeWidget* Value) = 0;
  virtual TStatusBarEx* GetStatusBar() const = 0;
  virtual void SetStatusBar(TStatusBarEx* Value) = 0;
  virtual QFileDialog* GetdlgOpenPicture() const = 0;
  virtual void SetdlgOpenPicture(QFileDialog* Value) = 0;
  virtual QFontDialog* GetdlgFontDialog() const = 0;
  virtual void SetdlgFontDialog(QFontDialog* Value) = 0;
  virtual QObject* GetApplicationEvents() const = 0;
  virtual void SetApplicationEvents(QObject* Value) = 0;
  virtual QObject* GetIDEMessage() const = 0;
  virtual void SetIDEMessage(QObject* Value) = 0;
  virtual QAbstractButton* GetbtnCursor() const = 0;
  virtual void SetbtnCursor(QAbstractButton* Value) = 0;
  virtual QMenu* GetRecentProjectMenuItem() const = 0;
  virtual void SetRecentProjectMenuItem(QMenu* Value) = 0;

  // Path of the chosen picture, trimmed; empty when cancelled or missing.
  virtual QString OpenPicture(const QString& sInitialDir) = 0;
  // Paths of the chosen pictures (several may be chosen), in the dialog's
  // order; empty when cancelled.
  virtual QStringList OpenPictures(const QString& sInitialDir) = 0;
  // Paths of the chosen video files (several may be chosen; picture files
  // too, which a video list shows as stills); empty when cancelled.
  virtual QStringList OpenVideoFiles(const QString& sInitialDir) { return {}; }
  // The network video address typed in "网络视频播放"; empty when cancelled.
  virtual QString GetVideoUrl() { return {}; }
  virtual QString GetInputText(const QString& DefaultText) = 0;
  // Replaces LS with the edited list on OK; leaves it unchanged otherwise.
  virtual void GetInputTextList(QStringList& LS) = 0;
  // The chosen font, or nullptr when cancelled. The font belongs to the
  // dialog: callers copy it and never free it.
  virtual const QFont* OpenFont() = 0;
  virtual void SetDesignPanelCenter() = 0;
  // Resizes the design panel (when there is one) and centres it.
  virtual void SetDesignPanelSize(int Width, int Height) = 0;
  virtual void SetShowPanelCenter() = 0;
  virtual void OutPutStatusBar(int PanelIndex, const QString& s) = 0;
  virtual void OutPutStatusBarDelay(int PanelIndex, const QString& s, int DelayTime) = 0;
  // Design-panel size (0, 0, width, height) and, as a side effect, the frame
  // surface layout in the settings.
  virtual TRect ComputeFixedViewSize() = 0;
  virtual TRect ComputeOldViewSize() = 0;
};
