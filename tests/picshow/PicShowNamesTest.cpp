/*
 * Checks the effect name table and the mapping between numbers and names. There is one non-empty,
 * trimmed, unique name per style, none equal to the random-effect name. Number 0 through
 * EffectCount map to a name and back. Unknown names and numbers are rejected, and RandomStyle
 * stays in range.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "PicShowPictures.h"

namespace {

TEST(PicShowNames, OneDistinctNameForEveryStyle) {
  const QStringList& names = TPicShowEffects::Names();
  ASSERT_EQ(names.size(), TPicShowEffects::EffectCount);
  for (const QString& name : names) {
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, name.trimmed());
    EXPECT_NE(name, TPicShowEffects::RandomEffectName());
  }
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), TPicShowEffects::EffectCount);
}

TEST(PicShowNames, NumberAndNameRoundTrip) {
  EXPECT_EQ(TPicShowEffects::RandomEffectName(), QStringLiteral("随机效果"));
  // Style 0 is included, so GetEffectStyle(0) must also map back to 0. Surrounding spaces and tabs
  // are ignored when reading a name back.
  for (int style = 0; style <= TPicShowEffects::EffectCount; ++style) {
    const QString name = TPicShowEffects::GetEffectStyle(style);
    EXPECT_EQ(TPicShowEffects::GetEffectIndex(name), style) << StyleLabel(style).toStdString();
    EXPECT_EQ(TPicShowEffects::GetEffectIndex(QStringLiteral(" \t") + name + QStringLiteral("  ")),
              style)
        << StyleLabel(style).toStdString();
    if (style > 0) {
      EXPECT_EQ(name, TPicShowEffects::Names().at(style - 1));
    }
  }
}

TEST(PicShowNames, UnknownNamesAndNumbers) {
  // Names match only in full after trimming. Prefixes, extra text and number-like names all give
  // -1.
  for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral("不存在的效果"),
                              QStringLiteral("随机效果x"), QStringLiteral("从左向右"),
                              QStringLiteral("交叉淡化 x"), QStringLiteral("效果1")})
    EXPECT_EQ(TPicShowEffects::GetEffectIndex(name), -1) << name.toStdString();
  for (int index : {-1, TPicShowEffects::EffectCount + 1, 1000})
    EXPECT_TRUE(TPicShowEffects::GetEffectStyle(index).isEmpty()) << index;
}

TEST(PicShowNames, RandomStyleIsAStyleNumber) {
  QSet<int> drawn;
  for (int i = 0; i < 2000; ++i) {
    const int style = TPicShowEffects::RandomStyle();
    ASSERT_GE(style, 1);
    ASSERT_LE(style, TPicShowEffects::EffectCount);
    drawn.insert(style);
  }
  // 2000 uniform draws leave out any given style with odds below 1e-5.
  EXPECT_GT(drawn.size(), TPicShowEffects::EffectCount - 10);
}

}  // namespace
