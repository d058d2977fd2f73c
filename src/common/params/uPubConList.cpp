/*
 * Window-side registry of the main window's controls. Dialogs are opened through guarded
 * references, panels are centred in the scrolled centre area, and status text goes to an owned
 * status bar manager. The frame sizes are computed here with the advertising layout given to
 * SetAdvertLayout. A service whose control is unregistered or destroyed returns an empty or
 * default result.
 */
#include "uPubConList.h"

#include <QFileInfo>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/params/uSystemParameter.h"
#include "forms/uInputTextListfrm.h"
#include "forms/uInputTextfrm.h"

namespace {

// Truncates toward zero, so -5 becomes -4.
int Div4Times4(int v) {
  return v / 4 * 4;
}

// The picture dialog's filter, written the way the file dialogs of the whole
// program write theirs: "description|patterns|description|patterns".
const char* const kPictureFilter =
    "All (*.tee;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.tee;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "TeeChart (*.tee)|*.tee|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|"
    "Metafiles (*.wmf)|*.wmf";

// Qt reads the patterns from the parentheses of each name filter, separated
// by blanks.
QStringList ToQtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList result;
  // Fields are read in pairs; a trailing description without patterns is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const int paren = description.indexOf(QLatin1Char('('));
    // The description's own parenthesised list is cut off and rebuilt from the pattern field. For
    // example, the "All" pair becomes "All (*.tee *.jpg ...)".
    if (paren >= 0) description = description.left(paren).trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    result << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return result;
}

}  // namespace

// The status bar manager exists from here on but receives its status bar only in
// InitStatusBarManager.
TPubConList::TPubConList(TSystemParameter* systemParameter)
    : FSystemParameter(systemParameter), FStatusBarManager(std::make_unique<TStatusBarManager>()) {}

TPubConList::~TPubConList() = default;

void TPubConList::InitStatusBarManager(TStatusBarEx* aStatusBar) {
  FStatusBarManager->Init(aStatusBar);
}

QString TPubConList::OpenPicture(const QString& sInitialDir) {
  // The QPointer reads null once the dialog has been destroyed.
  if (!dlgOpenPicture) return {};
  QFileDialog* dialog = dlgOpenPicture;
  // Mode and filters are set on every call, so whatever an earlier use left in the dialog does not
  // matter; the directory changes only when one is given.
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilters(ToQtNameFilters(QString::fromLatin1(kPictureFilter)));
  if (!sInitialDir.isEmpty()) dialog->setDirectory(sInitialDir);
  if (dialog->exec() != QDialog::Accepted) return {};
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return {};
  const QString path = files.first().trimmed();
  // A path that names no existing file, such as a directory, gives an empty result.
  return QFileInfo(path).isFile() ? path : QString();
}

QString TPubConList::GetInputText(const QString& DefaultText) {
  TInputTextForm form(MainForm);
  form.SetText(DefaultText);
  if (form.exec() == QDialog::Accepted) return form.Text();
  // A cancel returns the default, so the caller cannot tell it from accepting the text unchanged.
  return DefaultText;
}

void TPubConList::GetInputTextList(QStringList& LS) {
  TInputTextListForm form(MainForm);
  form.SetTextList(LS);
  if (form.exec() == QDialog::Accepted) LS = form.TextList();
}

const QFont* TPubConList::OpenFont() {
  if (!dlgFontDialog) return nullptr;
  if (dlgFontDialog->exec() != QDialog::Accepted) return nullptr;
  // Copied into a member so the returned pointer outlives the dialog's state; the next accepted
  // call overwrites it.
  FChosenFont = dlgFontDialog->selectedFont();
  return &FChosenFont;
}

QPoint TPubConList::CentredPosition(QSize container, QSize panel, int minimum) {
  // Example: container 1000×700 and panel 640×480 give (180, 110); a panel 1200 wide gives -100
  // across, which minimum raises.
  const int left = (container.width() - panel.width()) / 2;
  const int top = (container.height() - panel.height()) / 2;
  return QPoint(std::max(left, minimum), std::max(top, minimum));
}

void TPubConList::PlaceInCentre(QWidget* panel, bool keepMargin) {
  if (!pnlCenter || !panel) return;
  const QSize area = pnlCenter->viewport()->size();
  const int margin = 8;
  // Without a margin, INT_MIN as the minimum turns off the raise, so an oversized show panel stays
  // centred with negative offsets.
  const QPoint pos =
      CentredPosition(area, panel->size(), keepMargin ? margin : std::numeric_limits<int>::min());
  panel->move(pos);
  // The scrolled canvas grows so that a panel larger than the centre can be
  // scrolled into view, with the same margin on its far side.
  if (QWidget* canvas = pnlCenter->widget()) {
    QSize needed = area;
    // A hidden show panel does not enlarge the canvas.
    if (keepMargin || panel->isVisible()) {
      // The size grows per side to the larger value. Example: area 1000×700 and panel 1200×480 at
      // (8, 110) need 1216 across; the height stays 700.
      needed = needed.expandedTo(
          QSize(pos.x() + panel->width() + margin, pos.y() + panel->height() + margin));
    }
    canvas->resize(needed);
  }
}

void TPubConList::SetDesignPanelCenter() {
  PlaceInCentre(pnlDesign, true);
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

TRect TPubConList::ComputeFixedViewSize() {
  // Without settings, an empty rectangle is returned and no layout is written.
  if (!FSystemParameter) return {};
  TRect client = FSystemParameter->VideoClientRect;
  if (client.IsEmpty())
    client = TRect{0, 0, FSystemParameter->VideoWidth, FSystemParameter->VideoHeight};
  return ComputeFixedViewSize(*FSystemParameter, client, FAdvertLayout);
}

TRect TPubConList::ComputeFixedViewSize(TSystemParameter& p, const TRect& videoClientRect,
                                        const TAdvertLayout& advert) {
  // With abs, a rectangle whose left and right are swapped measures the same width.
  const int videoClientWidth = std::abs(videoClientRect.Right - videoClientRect.Left);
  const int viewWidth = Div4Times4(p.DesignPanelWidth);
  const int viewHeigth = Div4Times4(p.DesignPanelHeight);
  // An empty client rectangle would divide by zero; the frame is then drawn
  // at the design panel's own scale.
  const double scaling =
      videoClientWidth > 0 ? static_cast<double>(viewWidth) / videoClientWidth : 1.0;
  const int adHeightDC = Div4Times4(
      static_cast<int>(std::trunc((advert.AdRect.Bottom - advert.AdRect.Top) * scaling)));

  // The frame surface is the panel with the strip below it; the panel height is its client part.
  p.VideoDCHeight = viewHeigth + adHeightDC;
  p.VideoDCWidth = viewWidth;
  p.VideoDC_ClientHeight = viewHeigth;
  p.VideoDC_ADHeight = adHeightDC;
  p.VideoDC_ADWidth = viewWidth;
  const int adImageWidthDC =
      static_cast<int>(std::trunc(scaling * (advert.AdImageRect.Right - advert.AdImageRect.Left)));
  p.VideoDC_AdImageRect = TRect{0, p.VideoDC_ClientHeight, adImageWidthDC, p.VideoDCHeight};
  p.VideoDC_ADBackgroundImageRect =
      TRect{adImageWidthDC, p.VideoDC_ClientHeight, p.VideoDCWidth, p.VideoDCHeight};
  // Design pixels per video client pixel, for example 0.5 for 640 over 1280.
  p.ViewZoomRate = scaling;
  return TRect{0, 0, viewWidth, viewHeigth};
}

TRect TPubConList::ComputeOldViewSize() {
  if (!FSystemParameter) return {};
  QSize area(0, 0);
  // Without a centre area the size stays 0×0, the scale becomes 0, and the clamp lifts it to 0.5.
  if (pnlCenter) area = pnlCenter->viewport()->size();
  return ComputeOldViewSize(*FSystemParameter, FAdvertLayout, area.width(), area.height());
}

TRect TPubConList::ComputeOldViewSize(const TSystemParameter& p, const TAdvertLayout& advert,
                                      int centreWidth, int centreHeight) {
  const int width = p.VideoWidth;
  int height = p.VideoHeight;
  // The strip is taken off only when advertisements are shown and a height function is set.
  if (p.IsNeedShowAD && advert.FixedWidthAdHeight) {
    const int adHeight = advert.FixedWidthAdHeight(width);
    if (adHeight >= 0) height -= adHeight;
  }
  double scale = 1.0;
  if (width > 0 && height > 0) {
    scale = std::min(static_cast<double>(centreHeight) / height,
                     static_cast<double>(centreWidth) / width) *
            0.8;
  }
  scale = std::clamp(scale, 0.5, 1.5);
  // When the strip is at least as tall as the video, the height side comes out 0 and the scale
  // stays 1.0.
  return TRect{0, 0, Div4Times4(static_cast<int>(std::trunc(width * scale))),
               Div4Times4(static_cast<int>(std::trunc(std::max(height, 0) * scale)))};
}
