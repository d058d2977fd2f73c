/*
 * Drives the message dialog through TModalDialogWatcher, whose callback gets each modal dialog
 * while it is shown and answers it by clicking a caption; a watcher made without a callback just
 * closes the dialog. The tests check the one-button hint, the result code each question button
 * returns, what closing without a click returns depending on whether Cancel is visible, and where
 * the Yes and No buttons land when Cancel is hidden.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "ModalDialogs.h"
#include "views/dialogs/uMessageDlgForm.h"

namespace {

// Only visible buttons are collected, so buttons the dialog hides for this kind of message are not
// counted.
QStringList VisibleButtons(QWidget* w) {
  QStringList captions;
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->isVisible()) captions << b->text();
  return captions;
}

TEST(MessageDlg, OutHintShowsOneButtonLabelledOK) {
  QStringList buttons;
  QString text;
  // The callback runs while the dialog is still open, so the captions and label text are read
  // before the click closes it.
  TModalDialogWatcher watcher([&](QWidget* dialog) {
    buttons = VisibleButtons(dialog);
    text = static_cast<TMessageDlgForm*>(dialog)->lblHint()->text();
    ClickButton(dialog, QStringLiteral("确定"));
  });
  TMessageDlgForm::OutHint(QStringLiteral("<i>无法打开</i>"));
  // Exactly one modal dialog must have been seen, so first() on the titles is that dialog's title.
  ASSERT_EQ(watcher.Count(), 1);
  EXPECT_EQ(watcher.Titles().first(), QStringLiteral("提示"));
  EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
  // Texts from files and services are never interpreted as markup.
  EXPECT_EQ(text, QStringLiteral("<i>无法打开</i>"));
}

TEST(MessageDlg, QuestionAnswers) {
  const struct {
    const char* click;
    int result;
  } cases[] = {{"是", TMessageDlgForm::mrYes},
               {"否", TMessageDlgForm::mrNo},
               {"取消", TMessageDlgForm::mrCancel}};
  // Each case gets a new dialog and a new watcher, so a result from an earlier click cannot carry
  // into the next case.
  for (const auto& c : cases) {
    TMessageDlgForm dialog;
    dialog.SetText(QStringLiteral("提示"), QStringLiteral("是否保存工程?"));
    TModalDialogWatcher watcher([&](QWidget* w) { ClickButton(w, QString::fromUtf8(c.click)); });
    EXPECT_EQ(dialog.exec(), c.result) << c.click;
  }
}

TEST(MessageDlg, EscapeIsCancelOrTheOnlyAnswer) {
  TMessageDlgForm withCancel;
  withCancel.SetText(QStringLiteral("提示"), QStringLiteral("q"));
  {
    TModalDialogWatcher watcher;  // closes the dialog like Escape does
    EXPECT_EQ(withCancel.exec(), TMessageDlgForm::mrCancel);
  }
  // With Cancel hidden, closing without a click must give mrNo instead of mrCancel.
  TMessageDlgForm withoutCancel;
  withoutCancel.btnCancel()->hide();
  withoutCancel.SetText(QStringLiteral("提示"), QStringLiteral("q"));
  TModalDialogWatcher watcher;
  EXPECT_EQ(withoutCancel.exec(), TMessageDlgForm::mrNo);
}

TEST(MessageDlg, PairIsCentredWhenCancelIsHidden) {
  TMessageDlgForm dialog;
  dialog.btnCancel()->hide();
  dialog.SetText(QStringLiteral("提示"), QStringLiteral("正在录制视频，是否中止?"));
  // Fixed positions pin the layout: Yes at x 91 and No at x 215. The next check lets the pair's
  // midpoint differ from the dialog's midpoint by at most 3 pixels, with integer halving.
  EXPECT_EQ(dialog.btnYes()->x(), 91);
  EXPECT_EQ(dialog.btnNo()->x(), 215);
  const int left = dialog.btnYes()->x();
  const int right = dialog.btnNo()->x() + dialog.btnNo()->width();
  EXPECT_LE(std::abs((left + right) / 2 - dialog.width() / 2), 3);
}

}  // namespace
