#pragma once

#include "common/params/uFrameLayout.h"
#include "common/params/uIPubConList.h"

class TSystemParameter;

// The shared-control registry without a window (the command line, tests of
// the system without a window): no controls, no dialogs (a question gets
// its default answer), no status bar; the size computations work as in the
// window. The window's registry derives from it and adds the controls.
class TPubConListBase : public IPubConList {
 public:
  explicit TPubConListBase(TSystemParameter* systemParameter) : FSystemParameter(systemParameter) {}

  void SetAdvertLayout(TAdvertLayout layout) { FAdvertLayout = std::move(layout); }
  // Asked for the advertising layout each time the sizes are computed (the
  // strip lays the video out anew from the settings of the moment).
  void SetAdvertLayoutSource(std::function<TAdvertLayout()> source) {
    FAdvertLayoutSource = std::move(source);
  }

  QWidget* GetMainForm() const override { return nullptr; }
  void SetMainForm(QWidget*) override {}
  QObject* MainFormObject() const override { return nullptr; }
  QWidget* GetPropertyView() const override { return nullptr; }
  void SetPropertyView(QWidget*) override {}
  QWidget* GetpnlDesign() const override { return nullptr; }
  void SetpnlDesign(QWidget*) override {}
  QWidget* GetpnlMediaAct() const override { return nullptr; }
  void SetpnlMediaAct(QWidget*) override {}
  QWidget* GetpnlShow() const override { return nullptr; }
  void SetpnlShow(QWidget*) override {}
  QTreeWidget* GettvPageBrowse() const override { return nullptr; }
  void SettvPageBrowse(QTreeWidget*) override {}
  TStatusBarEx* GetStatusBar() const override { return nullptr; }
  void SetStatusBar(TStatusBarEx*) override {}
  QFileDialog* GetdlgOpenPicture() const override { return nullptr; }
  void SetdlgOpenPicture(QFileDialog*) override {}
  QFontDialog* GetdlgFontDialog() const override { return nullptr; }
  void SetdlgFontDialog(QFontDialog*) override {}
  QObject* GetApplicationEvents() const override { return nullptr; }
  void SetApplicationEvents(QObject*) override {}
  QObject* GetIDEMessage() const override { return nullptr; }
  void SetIDEMessage(QObject*) override {}
  QAbstractButton* GetbtnCursor() const override { return nullptr; }
  void SetbtnCursor(QAbstractButton*) override {}
  QMenu* GetRecentProjectMenuItem() const override { return nullptr; }
  void SetRecentProjectMenuItem(QMenu*) override {}

  QString OpenPicture(const QString&) override { return {}; }
  QStringList OpenPictures(const QString&) override { return {}; }
  QString GetInputText(const QString& DefaultText) override { return DefaultText; }
  void GetInputTextList(QStringList&) override {}
  const QFont* OpenFont() override { return nullptr; }
  void SetDesignPanelCenter() override {}
  void SetDesignPanelSize(int, int) override {}
  void SetShowPanelCenter() override {}
  void OutPutStatusBar(int, const QString&) override {}
  void OutPutStatusBarDelay(int, const QString&, int) override {}
  TRect ComputeFixedViewSize() override;
  TRect ComputeOldViewSize() override;

 protected:
  // The centre area the design panel is placed in; empty without a window.
  virtual QSize CentreAreaSize() const { return {}; }

  TSystemParameter* FSystemParameter;
  TAdvertLayout FAdvertLayout;
  std::function<TAdvertLayout()> FAdvertLayoutSource;
};
