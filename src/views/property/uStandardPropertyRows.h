#pragma once

#include <QString>
#include <memory>

class TMediaData;
class TMediaFont;
class TPropertyGridRow;
class TPropertyView;

// Rows several media share besides position and border: the text row, the
// font row, yes/no and transparency rows and the blend slider. Read* and
// Write* run under the bag lock.
class TStandardPropertyRows {
 public:
  // "文本"/"文字标题": a text box with a button that opens the text input form.
  static void ReadText(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag, int Item);
  static void EditText(TPropertyGridRow* Row);

  // "字体": read-only, naming the font ("黑体, 16 磅, 粗体"; "(请选择字体)"
  // without one); the button edits the media's own font object (the item
  // holds a reference to it).
  static void ReadFont(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag, int Item);
  static void EditFont(TPropertyGridRow* Row, const std::shared_ptr<TMediaData>& Bag);
  static QString FontText(const TMediaFont& Font);

  // "文字颜色": the colour of that same font object, which the font dialog
  // has no place for.
  static void ReadFontColor(TPropertyGridRow* Row, TMediaData& Bag, int FontItem);
  static void WriteFontColor(TPropertyGridRow* Row, TMediaData& Bag, int FontItem);

  // "透明"/"不透明" and "是"/"否" rows over a boolean item.
  static void ReadTransparent(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag, int Item,
                              const char* Hint = "设置文字是否透明");
  static void WriteTransparent(TPropertyGridRow* Row, TMediaData& Bag, int Item);
  static void ReadYesNo(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag, int Item,
                        const char* Hint);
  static void WriteYesNo(TPropertyGridRow* Row, TMediaData& Bag, int Item);

  // "透明度": a slider from 0 to 10.
  static void ReadBlend(TPropertyGridRow* Row, TMediaData& Bag, int Item);
};
