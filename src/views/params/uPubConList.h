/*
 * Declares the desktop shared-controls registry and the window base that builds it. TPubConList
 * keeps QPointer references to controls the main window owns, so a getter returns null once its
 * control is destroyed, and it implements the dialog, centring and status-bar services of
 * TPubConListBase on them. TSharedControlsWindow fixes how a registry is made: CreatePubConList
 * constructs one with the given settings and passes it to the window's FillPubConList before
 * returning it, so callers receive a registry already filled.
 */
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

#include "common/params/uPubConListBase.h"
#include "common/uSharedControlsSource.h"
#include "views/statusbar/uStatusBarManager.h"

class TSystemParameter;

// The registry of the main window's shared controls. It does not own the
// controls (the main window does); it keeps guarded references to them.
class TPubConList : public TPubConListBase {
 public:
  // The status-bar manager is created here but has no bar until InitStatusBarManager is called.
  explicit TPubConList(TSystemParameter* systemParameter);
  ~TPubConList() override;

  void InitStatusBarManager(TStatusBarEx* aStatusBar);
  // The manager is owned by the registry; the pointer is valid for the registry's lifetime.
  TStatusBarManager* StatusBarManager() const { return FStatusBarManager.get(); }

  // These accessors are not overrides; the centring code uses this scroll area's viewport size and
  // its scrolled widget.
  QScrollArea* GetpnlCenter() const { return pnlCenter; }
  void SetpnlCenter(QScrollArea* Value) { pnlCenter = Value; }

  QWidget* GetMainForm() const override { return MainForm; }
  void SetMainForm(QWidget* Value) override { MainForm = Value; }
  // The same window as GetMainForm, as a QObject; null once the window is destroyed.
  QObject* MainFormObject() const override { return MainForm.data(); }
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
  QStringList OpenPictures(const QString& sInitialDir) override;
  QStringList OpenVideoFiles(const QString& sInitialDir) override;
  QString GetVideoUrl() override;
  QString GetInputText(const QString& DefaultText) override;
  void GetInputTextList(QStringList& LS) override;
  const QFont* OpenFont() override;
  void SetDesignPanelCenter() override;
  void SetDesignPanelSize(int Width, int Height) override;
  // After the design panel took a new size: the design side fits the
  // current page's background to it.
  std::function<void()> OnDesignPanelSized;
  void SetShowPanelCenter() override;
  void OutPutStatusBar(int PanelIndex, const QString& s) override;
  void OutPutStatusBarDelay(int PanelIndex, const QString& s, int DelayTime) override;

 protected:
  // Zero size when no centre area is registered.
  QSize CentreAreaSize() const override;

 private:
  // keepMargin is true for the design panel and false for the show panel.
  void PlaceInCentre(QWidget* panel, bool keepMargin);

  std::unique_ptr<TStatusBarManager> FStatusBarManager;
  // Empty until a picture is chosen or a video folder is given; an empty folder leaves the
  // dialog's own starting folder.
  QString FLastPictureFolder;
  QString FLastVideoFolder;
  // The picture dialog in QFileDialog::ExistingFile or ExistingFiles mode.
  QStringList ChoosePictures(const QString& sInitialDir, int FileMode);
  // Storage behind the pointer OpenFont returns; each accepted choice overwrites it.
  QFont FChosenFont;

  // Each QPointer clears itself when its control is destroyed; services test for null the controls
  // they dereference.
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

// A window that owns the shared controls: it fills the registry with them
// when the program's object tree is built.
class TSharedControlsWindow : public ISharedControlsSource {
 public:
  // Called once per registry, before CreatePubConList returns it; the window registers its
  // controls through the setters here.
  virtual void FillPubConList(TPubConList& list) = 0;
  // Marked final, so every registry comes from this path: construct with the given settings, fill,
  // return.
  std::shared_ptr<IPubConList> CreatePubConList(TSystemParameter* Settings) final {
    auto list = std::make_shared<TPubConList>(Settings);
    FillPubConList(*list);
    return list;
  }
};
