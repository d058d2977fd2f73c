/*
 * Registers Qt font substitutions so that each Chinese Windows font name in the table resolves to
 * a CJK family present on this machine: the serif faces to one chosen serif family and the rest to
 * one chosen sans family.
 */
#include "uFontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

QString FirstInstalled(const QStringList& candidates) {
  const QStringList families = QFontDatabase::families();
  for (const QString& c : candidates)
    if (families.contains(c, Qt::CaseInsensitive)) return c;
  // When none of the candidates is installed, the first one is still returned, so a substitution
  // is always registered; candidates must not be empty.
  return candidates.first();
}

}  // namespace

void InstallChineseFontSubstitutes() {
  const QString sans =
      FirstInstalled({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                      QStringLiteral("WenQuanYi Zen Hei")});
  // Listing sans last means that, with no serif CJK family installed, the serif faces fall back to
  // the sans family chosen above.
  const QString serif =
      FirstInstalled({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif SC"), sans});
  const struct {
    const char* name;
    bool serifFace;
  } fonts[] = {
      {"宋体", true},        {"SimSun", true},
      {"新宋体", true},      {"NSimSun", true},
      {"仿宋", true},        {"仿宋_GB2312", true},
      {"FangSong", true},    {"楷体", true},
      {"楷体_GB2312", true}, {"KaiTi", true},
      {"黑体", false},       {"SimHei", false},
      {"微软雅黑", false},   {"Microsoft YaHei", false},
      {"隶书", true},        {"幼圆", false},
  };
  for (const auto& f : fonts)
    QFont::insertSubstitution(QString::fromUtf8(f.name), f.serifFace ? serif : sans);
}
