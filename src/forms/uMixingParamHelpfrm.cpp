/*
 * Builds a fixed-size, read-only help dialog explaining in Chinese how the background colour and
 * its tolerance decide the keying result.
 */
#include "forms/uMixingParamHelpfrm.h"

#include <QTextEdit>
#include <QVBoxLayout>

TMixingParamHelpForm::TMixingParamHelpForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MixingParamHelpForm"));
  setWindowTitle(QStringLiteral("抠图参数帮助"));
  setFixedSize(516, 393);
  auto* layout = new QVBoxLayout(this);
  // Zero margins let the text box fill the whole 516 by 393 client area.
  layout->setContentsMargins(0, 0, 0, 0);
  reHelp = new QTextEdit(this);
  reHelp->setObjectName(QStringLiteral("reHelp"));
  reHelp->setReadOnly(true);
  reHelp->setPlainText(QStringLiteral(
      "虚拟背景是通过对摄像头画面进行抠图得到的，抠图效果由两个参数决定：背景色和背景色偏差值。\n\n"
      "要得到好的抠图效果，需要画质好的摄像头、稳定的光源，以及纯蓝色或纯绿色的背景布。\n\n"
      "软件会自动选取背景色；您也可以手动选取：按下“取色”按钮，把鼠标移到摄像头影像上，"
      "单击鼠标左键即可。\n\n"
      "由于光线的变化，背景布在摄像头中的颜色会有所不同，背景色偏差值用来扩大被当作背景的颜色范围。"
      "偏差值过大或过小都会影响画面效果；能去除背景的最小偏差值，拍摄对象的效果最好。"));
  layout->addWidget(reHelp);
}
