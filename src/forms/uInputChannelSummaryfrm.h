#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// "修改视频主题": edits one video's subject, at most 50 Chinese characters.
class TInputChannelSummaryForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInputChannelSummaryForm(QWidget* parent = nullptr);

  void SetText(const QString& Text);
  QString Text() const;

  QLineEdit* edtSummary = nullptr;
  QLabel* lblHint = nullptr;

  void accept() override;
};
