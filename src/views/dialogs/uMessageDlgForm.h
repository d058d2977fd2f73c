#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's modal message dialog: a centred word-wrapping text and the
// buttons "是", "否" and "取消". OutHint shows a one-button notice; SetText
// prepares a question that the caller shows with exec().
class TMessageDlgForm : public QDialog {
  Q_OBJECT
 public:
  enum TModalResult { mrNone = 0, mrYes = 1, mrNo = 2, mrCancel = 3 };

  explicit TMessageDlgForm(QWidget* parent = nullptr);

  static void OutHint(const QString& Hint);
  // A question with "是" and "否": true when the answer is "是".
  static bool AskYesNo(const QString& Title, const QString& Question);
  void SetText(const QString& Title, const QString& Hint);

  QPushButton* btnYes() const { return FYes; }
  QPushButton* btnNo() const { return FNo; }
  QPushButton* btnCancel() const { return FCancel; }
  QLabel* lblHint() const { return FHint; }

 public slots:
  // Escape and the window's close button answer like "取消" where that
  // button is offered, otherwise like the single remaining button.
  void reject() override;

 private:
  QLabel* FHint;
  QPushButton* FYes;
  QPushButton* FNo;
  QPushButton* FCancel;
};
