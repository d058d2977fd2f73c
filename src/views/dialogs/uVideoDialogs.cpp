/*
 * Builds the open dialog's filter strings from a fixed list of video suffixes and runs two modal
 * dialogs on the stack. One is a multi-select open dialog that keeps only existing regular files
 * and remembers their folder; the other is a text-input dialog for a network address. Both return
 * empty results when the dialog is not accepted.
 */
#include "views/dialogs/uVideoDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

QStringList TVideoDialogs::VideoNameFilters() {
  static const char* const kVideo[] = {
      "mpg", "mpeg", "mpe", "mp4",  "m4v", "mp4v", "mpv4", "3gp",   "3gpp", "mpc",    "ogm",
      "ogv", "divx", "vp6", "rmvb", "amv", "asx",  "wmx",  "mpcpl", "mov",  "ratdvd", "rm",
      "ram", "rpm",  "rmm", "rt",   "rp",  "smi",  "smil", "roq",   "swf",  "smk",    "bik",
      "dat", "avi",  "wma", "wmv",  "wmp", "wm",   "flv",  "asf",   "mkv",  "webm",   "ts"};
  QStringList patterns;
  // Each suffix becomes a pattern such as "*.mp4", and the patterns are joined with spaces into
  // the first filter.
  for (const char* suffix : kVideo) patterns << QStringLiteral("*.") + QLatin1String(suffix);
  return {QStringLiteral("视频文件 (%1)").arg(patterns.join(QLatin1Char(' '))),
          QStringLiteral("图像文件 (*.bmp *.jpg *.gif *.png)"), QStringLiteral("所有视频文件 (*)")};
}

QStringList TVideoDialogs::OpenVideoFiles(QWidget* Parent, QString& Folder) {
  QFileDialog dialog(Parent, QStringLiteral("打开"));
  dialog.setObjectName(QStringLiteral("dlgOpenVideo"));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(VideoNameFilters());
  if (!Folder.isEmpty()) dialog.setDirectory(Folder);
  if (dialog.exec() != QDialog::Accepted) return {};
  QStringList paths;
  for (const QString& file : dialog.selectedFiles()) {
    // Paths are trimmed and then checked, so directories and entries that no longer exist are
    // dropped silently.
    const QString path = file.trimmed();
    if (QFileInfo(path).isFile()) paths << path;
  }
  // The folder changes only when at least one file was kept, and it is taken from the last kept
  // path; a choice in which every file was rejected leaves it as it was.
  if (!paths.isEmpty()) Folder = QFileInfo(paths.last()).absolutePath();
  return paths;
}

QString TVideoDialogs::GetVideoUrl(QWidget* Parent) {
  QInputDialog dialog(Parent);
  dialog.setObjectName(QStringLiteral("NetVideoForm"));
  dialog.setWindowTitle(QStringLiteral("网络视频播放"));
  dialog.setLabelText(QStringLiteral("请输入网络视频播放地址:"));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setOkButtonText(QStringLiteral("确定"));
  dialog.setCancelButtonText(QStringLiteral("取消"));
  // The width is fixed at 420 while the height stays the dialog's preferred one.
  dialog.resize(420, dialog.sizeHint().height());
  if (dialog.exec() != QDialog::Accepted) return {};
  // Only surrounding whitespace is removed, so an accepted blank entry also returns empty.
  return dialog.textValue().trimmed();
}
