/*
 * Runs one parameterized test per text media kind. Each case builds a model, shows it through the
 * fixture, and checks the view's class name, the grid title, every row caption in order, chosen
 * display texts, hints and hidden rows. It then runs the case's Edit through the fixture's typing
 * and choosing helpers and checks with Check that the model received it. After that it edits the
 * frame rows and runs Check again. Cases are plain data in ViewCases, fed to the suite through
 * ValuesIn.
 */
#include <QComboBox>
#include <functional>
#include <vector>

#include "PropertyViewsFixture.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/datetime/uMediaObject_DateTime.h"
#include "entity/media/label/uMediaObject_Label.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "entity/media/scrolltext/uMediaObject_ScrollText.h"

namespace {

using TCaptionAndText = std::pair<const char*, const char*>;

// One media kind: the rows its view builds from a real model's bag, and one
// edit of the kind's own row that must come back into the model.
struct TViewCase {
  // Must equal what the view reports from ClassName(); its tail after the 14-character prefix also
  // names the test.
  const char* ClassName;
  // Shown in brackets in the grid title, e.g. 媒体设置  (滚动文字).
  const char* Kind;
  std::function<std::unique_ptr<TFramedMediaObject>()> Make;
  // Every row caption in grid order; WithFrame puts the kind's own rows before the frame rows.
  std::vector<const char*> Captions;
  // Caption and expected DisplayText pairs; only the listed rows are checked, the rest only by
  // caption.
  std::vector<TCaptionAndText> Shown;
  std::vector<TCaptionAndText> Hints;
  // Captions of rows that must be invisible right after Show.
  std::vector<const char*> Hidden;
  // Runs after the row checks and before the frame edits; Check runs after it and again at the
  // very end.
  std::function<void(PropertyViewsFixture&)> Edit;
  std::function<void(TFramedMediaObject&)> Check;
};

// Lets gtest print a case by its class name in failure messages instead of the struct's raw bytes.
void PrintTo(const TViewCase& Case, std::ostream* Out) {
  *Out << Case.ClassName;
}

const std::vector<const char*> FrameCaptions = {"位置参数", "左坐标",   "顶坐标",   "宽度",
                                                "高度",     "边框参数", "边框宽度", "边框样式",
                                                "边框颜色", "纹理图像"};

// Own is taken by value, so each case gets its own copy with the ten frame captions appended; the
// label's two captions become twelve rows.
std::vector<const char*> WithFrame(std::vector<const char*> Own) {
  Own.insert(Own.end(), FrameCaptions.begin(), FrameCaptions.end());
  return Own;
}

template <class TKind>
TKind& As(TFramedMediaObject& Media) {
  // A reference dynamic_cast throws std::bad_cast when the model is not a TKind, so a wrong kind
  // fails the test rather than reading the wrong object.
  return dynamic_cast<TKind&>(Media);
}

const TViewCase ViewCases[] = {
    {"TPropertyView_ScrollText",
     "滚动文字",
     [] {
       // Starting at sdRight makes the caption row show the caption reversed, and leaves 向下 in
       // Edit different from the stored direction.
       auto media = CreateMediaObject<TMediaObject_ScrollText>();
       media->FCaption = QStringLiteral("滚动");
       media->Direct = sdRight;
       return std::unique_ptr<TFramedMediaObject>(std::move(media));
     },
     WithFrame({"文字标题", "是否透明", "透明度", "字体", "文字颜色", "背景颜色", "滚动方向"}),
     // A right-scrolling caption is listed reversed.
     {{"文字标题", "动滚"}, {"滚动方向", "向右"}, {"字体", "黑体, 17 磅, 粗体"}, {"宽度", "300"}},
     {{"文字标题", "请输入文字内容"},
      {"是否透明", "设置文字是否透明"},
      {"透明度", "请设置图像透明度"},
      {"字体", "请选择字体"},
      {"文字颜色", "请选择文字颜色"},
      {"背景颜色", "请选择背景颜色"},
      {"滚动方向", "文字移动方向"}},
     {"纹理图像"},
     [](PropertyViewsFixture& F) { F.Choose(F.RowNamed("滚动方向"), QStringLiteral("向下")); },
     [](TFramedMediaObject& M) {
       EXPECT_EQ(As<TMediaObject_ScrollText>(M).Direct, sdDown);
       // The bag's item 5 carries the chosen direction as a number, here 3, while the caption set
       // in Make is untouched.
       EXPECT_EQ(M.MediaData->ItemInteger(5, -1), 3);
       EXPECT_EQ(As<TMediaObject_ScrollText>(M).FCaption, QStringLiteral("滚动"));
     }},
    {"TPropertyView_RollText",
     "翻屏文字",
     [] {
       auto media = CreateMediaObject<TMediaObject_RollText>();
       media->TextList.Strings = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
       // Automatic play off keeps the pause row hidden after Show, so the Edit step can check that
       // choosing 是 reveals it.
       media->AutoModel = false;
       media->AutoModel_PauseTime = 5;
       return std::unique_ptr<TFramedMediaObject>(std::move(media));
     },
     WithFrame({"文字列表", "是否自动播放", "播放的停顿时间(秒)", "字体", "文字颜色", "背景颜色",
                "是否透明", "透明度"}),
     {{"文字列表", "文字项数目(3)"}, {"是否自动播放", "否"}, {"播放的停顿时间(秒)", "5"}},
     {{"文字列表", "点击右侧按钮，编辑文字列表"},
      {"是否自动播放", "请选择是否自动播放"},
      {"播放的停顿时间(秒)", "请输入自动播放时的停顿时间数值"},
      {"字体", "请选择字体"},
      {"文字颜色", "请选择文字颜色"},
      {"背景颜色", "请选择背景颜色"},
      {"是否透明", "设置文字是否透明"},
      {"透明度", "请设置图像透明度"}},
     // No pause while flipping is by hand.
     {"播放的停顿时间(秒)", "纹理图像"},
     [](PropertyViewsFixture& F) {
       F.Choose(F.RowNamed("是否自动播放"), QStringLiteral("是"));
       EXPECT_TRUE(F.RowNamed("播放的停顿时间(秒)")->Visible());
     },
     [](TFramedMediaObject& M) {
       EXPECT_TRUE(As<TMediaObject_RollText>(M).AutoModel);
       EXPECT_EQ(As<TMediaObject_RollText>(M).AutoModel_PauseTime, 5);
       EXPECT_EQ(As<TMediaObject_RollText>(M).TextList.Strings.size(), 3);
     }},
    {"TPropertyView_DateTime",
     "日期时间",
     [] {
       auto media = CreateMediaObject<TMediaObject_DateTime>();
       // This stored format matches Items()[1], so the Edit can check the shown text and then pick
       // a different item, Items()[2].
       media->DateTimeFormat = QStringLiteral("00-00 00:00");
       return std::unique_ptr<TFramedMediaObject>(std::move(media));
     },
     WithFrame({"日期时间", "字体", "文字颜色", "背景颜色", "是否透明", "透明度"}),
     {{"字体", "黑体, 17 磅, 粗体"}, {"是否透明", "不透明"}},
     {{"日期时间", "设置时间日期格式"},
      {"字体", "请选择字体"},
      {"文字颜色", "请选择文字颜色"},
      {"背景颜色", "请选择背景颜色"},
      {"是否透明", "设置文字是否透明"},
      {"透明度", "请设置图像透明度"}},
     {"纹理图像"},
     [](PropertyViewsFixture& F) {
       TPropertyGridRow* format = F.RowNamed("日期时间");
       // ASSERT leaves the lambda before Items()[1] and Items()[2] are indexed on a shorter list.
       ASSERT_EQ(format->Items().size(), 4);
       EXPECT_EQ(format->DisplayText(), format->Items()[1]);
       F.Choose(format, format->Items()[2]);
     },
     [](TFramedMediaObject& M) {
       EXPECT_EQ(As<TMediaObject_DateTime>(M).DateTimeFormat, QStringLiteral("00-00-00 00:00"));
     }},
    {"TPropertyView_Label",
     "文字",
     [] {
       auto media = CreateMediaObject<TMediaObject_Label>();
       media->Caption = QStringLiteral("标签");
       return std::unique_ptr<TFramedMediaObject>(std::move(media));
     },
     WithFrame({"文字标题", "文字是否透明"}),
     {{"文字标题", "标签"}, {"文字是否透明", "不透明"}, {"宽度", "100"}},
     {{"文字标题", "请输入文字内容"}, {"文字是否透明", "设置文字是否透明"}},
     {"纹理图像"},
     [](PropertyViewsFixture& F) { F.Enter(F.RowNamed("文字标题"), QStringLiteral("Notice")); },
     [](TFramedMediaObject& M) {
       // The label's edit must reach both Caption and the bag's item 0.
       EXPECT_EQ(As<TMediaObject_Label>(M).Caption, QStringLiteral("Notice"));
       EXPECT_EQ(M.MediaData->ItemString(0), QStringLiteral("Notice"));
     }},
};

// Each parameter gets a fresh window, grid and view from the fixture's SetUp and TearDown.
class ViewRows : public PropertyViewsFixture, public ::testing::WithParamInterface<TViewCase> {};

TEST_P(ViewRows, BuildsItsRowsFromTheBagAndWritesEditsBackIntoTheModel) {
  const TViewCase& c = GetParam();
  std::unique_ptr<TFramedMediaObject> media = c.Make();
  // Set before Show, so the 左坐标 row must read 15 from the model, and no later edit may move it.
  media->Left = 15;
  TPropertyView* view = Show(*media);
  ASSERT_NE(view, nullptr) << "not registered";
  EXPECT_STREQ(view->ClassName(), c.ClassName);
  EXPECT_EQ(Grid->Title(), QStringLiteral("媒体设置  (%1)").arg(QString::fromUtf8(c.Kind)));

  // ASSERT because the loop below indexes Captions by the grid's row count.
  ASSERT_EQ(Grid->RowCount(), int(c.Captions.size()));
  for (int i = 0; i < Grid->RowCount(); ++i)
    EXPECT_EQ(Grid->Row(i)->Caption(), QString::fromUtf8(c.Captions[i])) << i;
  for (const auto& [caption, text] : c.Shown)
    EXPECT_EQ(RowNamed(QString::fromUtf8(caption))->DisplayText(), QString::fromUtf8(text))
        << caption;
  for (const auto& [caption, hint] : c.Hints)
    EXPECT_EQ(RowNamed(QString::fromUtf8(caption))->Hint(), QString::fromUtf8(hint)) << caption;
  for (const char* caption : c.Hidden)
    EXPECT_FALSE(RowNamed(QString::fromUtf8(caption))->Visible()) << caption;
  EXPECT_EQ(RowNamed("左坐标")->DisplayText(), QStringLiteral("15"));
  // Both group rows start collapsed.
  EXPECT_FALSE(RowNamed("位置参数")->Item()->isExpanded());
  EXPECT_FALSE(RowNamed("边框参数")->Item()->isExpanded());

  // The kind's own row.
  c.Edit(*this);
  c.Check(*media);
  EXPECT_EQ(media->Left, 15);

  // The frame rows sit at this kind's item numbers.
  Enter(RowNamed("宽度"), QStringLiteral("123"));
  EXPECT_EQ(media->Width, 123);
  // Choosing 纹理 stores border style 3, hides the colour row and shows the texture image row that
  // was hidden after Show.
  Choose(RowNamed("边框样式"), QStringLiteral("纹理"));
  EXPECT_EQ(media->FrameBorderStyle, 3);
  EXPECT_FALSE(RowNamed("边框颜色")->Visible());
  EXPECT_TRUE(RowNamed("纹理图像")->Visible());
  Enter(RowNamed("边框宽度"), QStringLiteral("4"));
  EXPECT_EQ(media->FrameBorderWidth, 4);
  // Earlier edits stay.
  c.Check(*media);
  EXPECT_EQ(media->Left, 15);
}

INSTANTIATE_TEST_SUITE_P(FourKinds, ViewRows, ::testing::ValuesIn(ViewCases),
                         [](const ::testing::TestParamInfo<TViewCase>& Info) {
                           // substr(14) drops the 14-character TPropertyView_ prefix, so
                           // TPropertyView_ScrollText gives the test name ScrollText.
                           return std::string(Info.param.ClassName).substr(14);
                         });

}  // namespace
