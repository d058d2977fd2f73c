/*
 * Implements the registry's user-facing services on top of its guarded control references:
 * picture, video, text and font dialogs, centring of the design and show panels in the scrolled
 * centre area, and status-bar output through an owned status-bar manager. The picture dialog
 * remembers the folder of the last picture chosen, and the video dialog remembers the last folder
 * it was given. Services that dereference a control return an empty or default result when that
 * control was never registered or has been destroyed.
 */
#include "uPubConList.h"

#include <QFileInfo>
#include <QImageReader>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/params/uFrameLayout.h"
#include "common/params/uSystemParameter.h"
#include "forms/uInputTextListfrm.h"
#include "forms/uInputTextfrm.h"
#include "views/dialogs/uVideoDialogs.h"

namespace {

// What the picture dialog offers: every picture format Qt's image readers
// open here (the picture media load through them), then any file.
QStringList PictureNameFilters() {
  // Format names are lowercased into "*." patterns, so names that differ only by case collapse
  // into one pattern before the list is sorted.
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
  patterns.removeDuplicates();
  patterns.sort();
  return {QStringLiteral("图片文件 (%1)").arg(patterns.join(QLatin1Char(' '))),
          QStringLiteral("所有文件 (*)")};
}

}  // namespace

TPubConList::TPubConList(TSystemParameter* systemParameter)
    : TPubConListBase(systemParameter), FStatusBarManager(std::make_unique<TStatusBarManager>()) {}

TPubConList::~TPubConList() = default;

void TPubConList::InitStatusBarManager(TStatusBarEx* aStatusBar) {
  FStatusBarManager->Init(aStatusBar);
}

QString TPubConList::OpenPicture(const QString& sInitialDir) {
  // Only the first selected path is used; a cancelled dialog, or a selection with no existing
  // file, gives an empty string.
  const QStringList files = ChoosePictures(sInitialDir, QFileDialog::ExistingFile);
  return files.isEmpty() ? QString() : files.first();
}

QStringList TPubConList::OpenPictures(const QString& sInitialDir) {
  return ChoosePictures(sInitialDir, QFileDialog::ExistingFiles);
}

// The registered dialog is reused, so mode, accept mode and filters are set again on every call;
// FileMode arrives as an int and is cast back to QFileDialog::FileMode.
QStringList TPubConList::ChoosePictures(const QString& sInitialDir, int FileMode) {
  if (!dlgOpenPicture) return {};
  QFileDialog* dialog = dlgOpenPicture;
  dialog->setFileMode(static_cast<QFileDialog::FileMode>(FileMode));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilters(PictureNameFilters());
  // The folder asked for, else the one the last picture came from.
  const QString folder = sInitialDir.isEmpty() ? FLastPictureFolder : sInitialDir;
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  if (dialog->exec() != QDialog::Accepted) return {};
  QStringList paths;
  // Paths are trimmed and kept only when they name an existing file, so folders and files that
  // have vanished drop out of the result.
  for (const QString& file : dialog->selectedFiles()) {
    const QString path = file.trimmed();
    if (QFileInfo(path).isFile()) paths << path;
  }
  // The folder is remembered from the last kept path; when nothing is kept, the earlier folder
  // stays.
  if (!paths.isEmpty()) FLastPictureFolder = QFileInfo(paths.last()).absolutePath();
  return paths;
}

QStringList TPubConList::OpenVideoFiles(const QString& sInitialDir) {
  // A given folder replaces the remembered one; with an empty argument the dialog opens on the
  // remembered folder, which is empty until one is given.
  if (!sInitialDir.isEmpty()) FLastVideoFolder = sInitialDir;
  return TVideoDialogs::OpenVideoFiles(MainForm, FLastVideoFolder);
}

QString TPubConList::GetVideoUrl() {
  return TVideoDialogs::GetVideoUrl(MainForm);
}

QString TPubConList::GetInputText(const QString& DefaultText) {
  TInputTextForm form(MainForm);
  form.SetText(DefaultText);
  // On cancel the default comes back unchanged, so a caller cannot tell a cancel from an accepted
  // default.
  if (form.exec() == QDialog::Accepted) return form.Text();
  return DefaultText;
}

void TPubConList::GetInputTextList(QStringList& LS) {
  TInputTextListForm form(MainForm);
  form.SetTextList(LS);
  // LS is replaced only on accept; a cancel leaves the caller's list as it was.
  if (form.exec() == QDialog::Accepted) LS = form.TextList();
}

const QFont* TPubConList::OpenFont() {
  if (!dlgFontDialog) return nullptr;
  if (dlgFontDialog->exec() != QDialog::Accepted) return nullptr;
  // The font is copied into a member so that the returned pointer stays valid after the dialog,
  // until the next accepted choice overwrites it.
  FChosenFont = dlgFontDialog->selectedFont();
  return &FChosenFont;
}

void TPubConList::PlaceInCentre(QWidget* panel, bool keepMargin) {
  if (!pnlCenter || !panel) return;
  const QSize area = pnlCenter->viewport()->size();
  const int margin = 8;
  const QPoint pos = TFrameLayout::CentredPosition(
      area, panel->size(), keepMargin ? margin : std::numeric_limits<int>::min());
  panel->move(pos);
  // The scrolled canvas grows so that a panel larger than the centre can be
  // scrolled into view, with the same margin on its far side.
  if (QWidget* canvas = pnlCenter->widget()) {
    QSize needed = area;
    // The show panel (no margin) grows the canvas only while visible. Example: viewport 800x600,
    // design panel 1000x500 placed at (8, 50) gives (8+1000+8, 50+500+8) = 1016x558, expanded with
    // 800x600 to 1016x600.
    if (keepMargin || panel->isVisible()) {
      needed = needed.expandedTo(
          QSize(pos.x() + panel->width() + margin, pos.y() + panel->height() + margin));
    }
    canvas->resize(needed);
  }
}

void TPubConList::SetDesignPanelCenter() {
  PlaceInCentre(pnlDesign, true);
}

void TPubConList::SetDesignPanelSize(int Width, int Height) {
  if (!pnlDesign) return;
  pnlDesign->resize(Width, Height);
  // The callback runs after re-centring, so it sees the panel's final size and position.
  SetDesignPanelCenter();
  if (OnDesignPanelSized) OnDesignPanelSized();
}

void TPubConList::SetShowPanelCenter() {
  PlaceInCentre(pnlShow, false);
}

void TPubConList::OutPutStatusBar(int PanelIndex, const QString& s) {
  if (FStatusBarManager) FStatusBarManager->OutPutStatusBar(PanelIndex, s);
}

void TPubConList::OutPutStatusBarDelay(int PanelIndex, const QString& s, int DelayTime) {
  if (FStatusBarManager) FStatusBarManager->OutPutStatusBarDelay(PanelIndex, s, DelayTime);
}

QSize TPubConList::CentreAreaSize() const {
  // Gives 0x0 when no centre area is registered or it has been destroyed.
  return pnlCenter ? pnlCenter->viewport()->size() : QSize(0, 0);
}
