#include <gtest/gtest.h>

#include <QPoint>
#include <cstdlib>

#include "PicShowPictures.h"

// Where a transition's pixels come from at a given moment: the names promise
// a direction or a shape, and these rows hold each family to its name.
namespace {

enum class TSource { From, To, Black, White, Halfway, NotFrom };

struct TPixelCase {
  const char* Name;
  double Progress;
  QPoint At;
  TSource Source;
  QPoint SourceAt;  // the pixel of From or To expected at At
};

std::ostream& operator<<(std::ostream& Os, const TPixelCase& C) {
  return Os << C.Name << " @" << C.Progress << " (" << C.At.x() << "," << C.At.y() << ")";
}

constexpr auto From = TSource::From;
constexpr auto To = TSource::To;

const TPixelCase PixelCases[] = {
    // Wipes travel the way their names say.
    {"从左向右擦除", 25, {2, 16}, To, {2, 16}},
    {"从左向右擦除", 25, {29, 16}, From, {29, 16}},
    {"从右向左擦除", 25, {29, 16}, To, {29, 16}},
    {"从右向左擦除", 25, {2, 16}, From, {2, 16}},
    {"从上向下擦除", 25, {16, 2}, To, {16, 2}},
    {"从下向上擦除", 25, {16, 29}, To, {16, 29}},
    {"从下向上擦除", 25, {16, 2}, From, {16, 2}},
    {"从左上向右下擦除", 25, {1, 1}, To, {1, 1}},
    {"从左上向右下擦除", 25, {30, 30}, From, {30, 30}},
    {"锯齿擦除(从右向左)", 40, {30, 5}, To, {30, 5}},
    {"锯齿擦除(从右向左)", 40, {1, 5}, From, {1, 5}},
    // Shapes grow from, or close on, their anchor.
    {"圆形扩展", 25, {16, 16}, To, {16, 16}},
    {"圆形扩展", 25, {0, 0}, From, {0, 0}},
    {"圆形收缩", 25, {0, 0}, To, {0, 0}},
    {"圆形收缩", 25, {16, 16}, From, {16, 16}},
    {"从右下角矩形扩展", 25, {30, 30}, To, {30, 30}},
    {"从右下角矩形扩展", 25, {1, 1}, From, {1, 1}},
    {"左右开门", 25, {16, 5}, To, {16, 5}},
    {"左右开门", 25, {1, 5}, From, {1, 5}},
    {"左右关门", 25, {1, 5}, To, {1, 5}},
    {"左右关门", 25, {16, 5}, From, {16, 5}},
    // Horizontal slats eight rows high, each filling from its top.
    {"百叶窗(水平,4条)", 50, {5, 1}, To, {5, 1}},
    {"百叶窗(水平,4条)", 50, {5, 6}, From, {5, 6}},
    // Hands start at twelve o'clock.
    {"顺时针时钟", 20, {20, 4}, To, {20, 4}},
    {"顺时针时钟", 20, {8, 4}, From, {8, 4}},
    {"逆时针时钟", 20, {8, 4}, To, {8, 4}},
    {"逆时针时钟", 20, {20, 4}, From, {20, 4}},
    {"从左上角顺时针扇形", 20, {28, 1}, To, {28, 1}},
    {"从左上角顺时针扇形", 20, {1, 28}, From, {1, 28}},
    // Five lanes: the first done, the second swept from the right.
    {"水平蛇形", 30, {2, 2}, To, {2, 2}},
    {"水平蛇形", 30, {30, 9}, To, {30, 9}},
    {"水平蛇形", 30, {2, 9}, From, {2, 9}},
    // Moving pictures, halfway: sixteen pixels travelled.
    {"向左推移", 50, {0, 5}, From, {16, 5}},
    {"向左推移", 50, {16, 5}, To, {0, 5}},
    {"从右侧滑入", 50, {16, 5}, To, {0, 5}},
    {"从右侧滑入", 50, {5, 5}, From, {5, 5}},
    {"从上方滑入", 50, {5, 0}, To, {5, 16}},
    {"从上方滑入", 50, {5, 20}, From, {5, 20}},
    {"向左滑出", 50, {5, 5}, From, {21, 5}},
    {"向左滑出", 50, {20, 5}, To, {20, 5}},
    {"原画面左右拉开", 50, {0, 5}, From, {8, 5}},
    {"原画面左右拉开", 50, {16, 5}, To, {16, 5}},
    {"新画面上下合拢", 50, {5, 0}, To, {5, 8}},
    {"新画面上下合拢", 50, {5, 16}, From, {5, 16}},
    // Bands four rows high, even ones entering from the left.
    {"水平交错(8条)", 50, {0, 1}, To, {16, 1}},
    {"水平交错(8条)", 50, {20, 1}, From, {20, 1}},
    {"水平交错(8条)", 50, {20, 5}, To, {4, 5}},
    {"水平交错(8条)", 50, {2, 5}, From, {2, 5}},
    {"从中心放大进入", 50, {1, 1}, From, {1, 1}},
    {"从中心放大进入", 50, {16, 16}, TSource::NotFrom, {}},
    {"从左上角放大进入", 50, {30, 30}, From, {30, 30}},
    {"从左上角放大进入", 50, {2, 2}, TSource::NotFrom, {}},
    {"从左向右拉伸", 50, {30, 5}, From, {30, 5}},
    {"从左向右拉伸", 50, {0, 5}, TSource::NotFrom, {}},
    // Fades.
    {"经黑场淡化", 50, {7, 9}, TSource::Black, {}},
    {"经白场淡化", 50, {7, 9}, TSource::White, {}},
    {"交叉淡化", 50, {7, 9}, TSource::Halfway, {7, 9}},
};

class PixelSource : public ::testing::TestWithParam<TPixelCase> {};

TEST_P(PixelSource, PixelComesFromWhereTheNameSays) {
  const TPixelCase& c = GetParam();
  const int style = TPicShowEffects::GetEffectIndex(QString::fromUtf8(c.Name));
  ASSERT_GE(style, 1) << c.Name;
  const QImage from = StartPicture();
  const QImage to = TargetPicture();
  const QRgb got = TPicShowEffects::Frame(style, from, to, c.Progress).pixel(c.At);
  switch (c.Source) {
    case TSource::From:
      EXPECT_EQ(got, from.pixel(c.SourceAt));
      break;
    case TSource::To:
      EXPECT_EQ(got, to.pixel(c.SourceAt));
      break;
    case TSource::Black:
      EXPECT_EQ(got, qRgb(0, 0, 0));
      break;
    case TSource::White:
      EXPECT_EQ(got, qRgb(255, 255, 255));
      break;
    case TSource::NotFrom:
      EXPECT_NE(got, from.pixel(c.At));
      break;
    case TSource::Halfway: {
      const QRgb a = from.pixel(c.SourceAt);
      const QRgb b = to.pixel(c.SourceAt);
      EXPECT_LE(std::abs(qRed(got) - (qRed(a) + qRed(b)) / 2), 1);
      EXPECT_LE(std::abs(qGreen(got) - (qGreen(a) + qGreen(b)) / 2), 1);
      EXPECT_LE(std::abs(qBlue(got) - (qBlue(a) + qBlue(b)) / 2), 1);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(NamedStyles, PixelSource, ::testing::ValuesIn(PixelCases));

}  // namespace
