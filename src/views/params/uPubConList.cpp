#include "uPubConList.h"

#include <QFileInfo>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/params/uFrameLayout.h"
#include "common/params/uSystemParameter.h"
#include "forms/uInputTextListfrm.h"
#include "forms/uInputTextfrm.h"

namespace {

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
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const int paren = description.indexOf(QLatin1Char('('));
    if (paren >= 0) description = description.left(paren).trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    result << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return result;
}

}  // namespace

TPubConList::TPubConList(TSystemParameter* systemParameter)
    : TPubConListBase(systemParameter), FStatusBarManager(std::make_unique<TStatusBarManager>()) {}

TPubConList::~TPubConList() = default;

void TPubConList::InitStatusBarManager(TStatusBarEx* aStatusBar) {
  FStatusBarManager->Init(aStatusBar);
}

QString TPubConList::OpenPicture(const QString& sInitialDir) {
  if (!dlgOpenPicture) return {};
  QFileDialog* dialog = dlgOpenPicture;
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilters(ToQtNameFilters(QString::fromLatin1(kPictureFilter)));
  if (!sInitialDir.isEmpty()) dialog->setDirectory(sInitialDir);
  if (dialog->exec() != QDialog::Accepted) return {};
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return {};
  const QString path = files.first().trimmed();
  return QFileInfo(path).isFile() ? path : QString();
}

QString TPubConList::GetInputText(const QString& DefaultText) {
  TInputTextForm form(MainForm);
  form.SetText(DefaultText);
  if (form.exec() == QDialog::Accepted) return form.Text();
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
  SetDesignPanelCenter();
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
  return pnlCenter ? pnlCenter->viewport()->size() : QSize(0, 0);
}
