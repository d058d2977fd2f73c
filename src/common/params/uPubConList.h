#pragma once

#include <QAbstractButton>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "common/components/statusbar/uStatusBarManager.h"
#include "common/params/uIPubConList.h"

class TSystemParameter;

// What the advertising strip tells the size computations: the strip and its
// picture in video pixels, and the strip height for a given video width.
// Without advertisements both rectangles are empty.
struct TAdvertLayout {
  TRect AdRect;
  TRect AdImageRect;
  // Strip height when an advertisement is made for exactly this video width,
  // or -1 when there is none.
  std::function<int(int videoWidth)> FixedWidthAdHeight;
};

// The registry of the main window's shared controls. It does not own the
// controls (the main window does); it keeps guarded references to them.
class TPubConList : public IPubConList {
 public:
  explicit TPubConList(TSystemParameter* systemParameter);
  ~TPubConList() override;

  void InitStatusBarManager(TStatusBarEx* aStatusBar);
  TStatusBarManager* StatusBarManager() const { return FStatusBarManager.get(); }

  QScrollArea* GetpnlCenter() const { return pnlCenter; }
  void SetpnlCenter(QScrollArea* Value) { pnlCenter = Value; }
  void SetAdvertLayout(TAdvertLayout layout) { FAdvertLayout = std::move(layout); }

  QWidget* GetMainForm() const override { return MainForm; }
  void SetMainForm(QWidget* Value) override { MainForm = Value; }
  QWidget* GetPropertyView() const override { return PropertyView; }
  void SetPropertyView(QWidget* Value) override { PropertyView = Value; }
  QWidget* GetpnlDesign() const override { return pnlDesign; }
  void SetpnlDesign(QWidget* Value) override { pnlDesign = Value; }
  QWidget* GetpnlMediaAct() const override { return pnlMediaAct; }
  void SetpnlMediaAct(QWidget* Value) override { pnlMediaAct = Value; }
  QWidget* GetpnlShow() const override { return pnlShow; }
  void SetpnlShow(QWidget* Value) override { pnlShow = Value; }
  QTreeWidget* GettvPageBrowse() const override { return tvPageBrowse; }
  void SettvPageBrowse(QTreeWidget* Value) override { tvPageBrowse = Value; }
  TStatusBarEx* GetStatusBar() const override { return StatusBar; }
  void SetStatusBar(TStatusBarEx* Value) override { StatusBar = Value; }
  QFileDialog* GetdlgOpenPicture() const override { return dlgOpenPicture; }
  void SetdlgOpenPicture(QFileDialog* Value) override { dlgOpenPicture = Value; }
  QFontDialog* GetdlgFontDialog() const override { return dlgFontDialog; }
  void SetdlgFontDialog(QFontDialog* Value) override { dlgFontDialog = Value; }
  QObject* GetApplicationEvents() const override { return ApplicationEvents; }
  void SetApplicationEvents(QObject* Value) override { ApplicationEvents = Value; }
  QObject* GetIDEMessage() const override { return apeIDEMessage; }
  void SetIDEMessage(QObject* Value) override { apeIDEMessage = Value; }
  QAbstractButton* GetbtnCursor() const override { return btnCursor; }
  void SetbtnCursor(QAbstractButton* Value) override { btnCursor = Value; }
  QMenu* GetRecentProjectMenuItem() const override { return RecentProjectMenuItem; }
  void SetRecentProjectMenuItem(QMenu* Value) override { RecentProjectMenuItem = Value; }

  QString OpenPicture(const QString& sInitialDir) override;
  QString GetInputText(const QString& DefaultText) override;
  void GetInputTextList(QStringList& LS) override;
  const QFont* OpenFont() override;
  void SetDesignPanelCenter() override;
  void SetShowPanelCenter() override;
  void OutPutStatusBar(int PanelIndex, const QString& s) override;
  void OutPutStatusBarDelay(int PanelIndex, const QString& s, int DelayTime) override;
  TRect ComputeFixedViewSize() override;
  TRect ComputeOldViewSize() override;

  // The pure arithmetic of the two computations, for the callers above and
  // for tests. ComputeFixedViewSize writes the frame layout into params.
  static TRect ComputeFixedViewSize(TSystemParameter& params, const TRect& videoClientRect,
                                    const TAdvertLayout& advert);
  static TRect ComputeOldViewSize(const TSystemParameter& params, const TAdvertLayout& advert,
                                  int centreWidth, int centreHeight);
  // Left/top of a panel centred in its container; minimum applies to both.
  static QPoint CentredPosition(QSize container, QSize panel, int minimum);

 private:
  void PlaceInCentre(QWidget* panel, bool keepMargin);

  TSystemParameter* FSystemParameter;
  std::unique_ptr<TStatusBarManager> FStatusBarManager;
  TAdvertLayout FAdvertLayout;
  QFont FChosenFont;

  QPointer<QScrollArea> pnlCenter;
  QPointer<QWidget> MainForm;
  QPointer<QWidget> PropertyView;
  QPointer<QWidget> pnlDesign;
  QPointer<QWidget> pnlMediaAct;
  QPointer<QWidget> pnlShow;
  QPointer<QTreeWidget> tvPageBrowse;
  QPointer<TStatusBarEx> StatusBar;
  QPointer<QFileDialog> dlgOpenPicture;
  QPointer<QFontDialog> dlgFontDialog;
  QPointer<QObject> ApplicationEvents;
  QPointer<QObject> apeIDEMessage;
  QPointer<QAbstractButton> btnCursor;
  QPointer<QMenu> RecentProjectMenuItem;
};
