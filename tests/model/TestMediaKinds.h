/*
 * Test media kinds built through the registry by the names given in RegisterTestMediaKinds. Two
 * kinds use the real whiteboard and background-music class names, so page code that creates those
 * by name gets these. Picture and whiteboard create a face with a real child control only when
 * their page has a container. Otherwise DesignedMedia stays null. The picture keeps three bag rows
 * in step with its fields, and the text kind streams a memo as its extra data.
 */
#pragma once

// Small media kinds for the model tests only: they follow the pattern of the
// real kinds (published properties after MediaTag, bag rows, extra data in
// "MediaObjectData", stored paths converted on reading) without any face.

#include <QRect>
#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPersistentStrings.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/designed/uMediaObject.h"
#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/programme/uScenePage.h"
#include "views/designpanel/uMediaControlFace.h"

// A designed face with a real control on the page's container, so that the
// view and layer code sees geometry and stacking order as on the design
// panel. Built only when the page has a container.
class TTestDesignedMedia : public TDesignedMedia {
 public:
  // The control is a child of the container at the media's rectangle. The face is built over it
  // and owns it.
  TTestDesignedMedia(TMediaObject* Media, QWidget* Container, const QRect& Geometry)
      : TDesignedMedia(Media), Con(new QWidget(Container)) {
    Con->setGeometry(Geometry);
    AttachFace(std::make_unique<TMediaControlFace>(*this, Con, Con, true));
  }
  ~TTestDesignedMedia() override { DetachFace(); }
  // A hidden media gives an empty region, so it covers nothing when the layer clips the media
  // below it.
  QRegion GetDrawRgn() const override { return Visible() ? QRegion(Con->geometry()) : QRegion(); }
  void UpdatePosition() override { ++UpdatePositionCalls; }
  // Stopped starts true. A test sets it false to make a safe stop wait, then true to let it
  // finish.
  bool IsSafeStopped() override { return Stopped.load(); }

  QWidget* Con;  // owned by the face
  int UpdatePositionCalls = 0;
  std::atomic<bool> Stopped{true};
};

// Does nothing when the page has no container or the media already has a face.
inline void CreateTestFace(TMediaObject& Media, const QRect& Geometry) {
  QWidget* container = Media.ScenePage ? Media.ScenePage->PageContainer() : nullptr;
  if (container && !Media.DesignedMedia)
    Media.DesignedMedia = std::make_unique<TTestDesignedMedia>(&Media, container, Geometry);
}

// A picture-like kind: geometry, a colour and a path converted on reading.
class TTestMedia_Pic : public TMediaObject {
 public:
  // Three rows, matching indices 0 to 2 used by WriteMediaData and ReadMediaData.
  TTestMedia_Pic() {
    MediaDataItemCount = 3;
    MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_TestPic");
  }
  const char* ClassName() const override { return "TTestMedia_Pic"; }

  std::int32_t Left = 10, Top = 10, Width = 300, Height = 300;
  std::int32_t FrameBorderColor = 0xFF0000;
  QString PICPath;
  int ReadDataCalls = 0;

  // Row 0 holds the path, row 1 Left and row 2 Width, all as text. ReadMediaData reads the same
  // rows back and keeps the current value when a row is not an integer.
  std::int32_t WriteMediaData() override {
    MediaData->SetItem(0, QStringLiteral("图片路径"), PICPath);
    MediaData->SetItem(1, QStringLiteral("左坐标"), QString::number(Left));
    MediaData->SetItem(2, QStringLiteral("宽度"), QString::number(Width));
    return 0;
  }
  // The base step runs first, then the face is created at the media's current rectangle.
  void CreateDesignedMedia(std::int32_t Tag, bool A, bool C, bool D) override {
    TMediaObject::CreateDesignedMedia(Tag, A, C, D);
    CreateTestFace(*this, QRect(Left, Top, Width, Height));
  }
  std::int32_t ReadMediaData() override {
    PICPath = MediaData->ItemString(0);
    Left = MediaData->ItemInteger(1, Left);
    Width = MediaData->ItemInteger(2, Width);
    return 0;
  }

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TMediaObject::DeclareProperties(L);
    L.Integer("Left", &TTestMedia_Pic::Left);
    L.Integer("Top", &TTestMedia_Pic::Top);
    L.Integer("Width", &TTestMedia_Pic::Width);
    L.Integer("Height", &TTestMedia_Pic::Height);
    L.Color("FrameBorderColor", &TTestMedia_Pic::FrameBorderColor);
    L.String("PICPath", &TTestMedia_Pic::PICPath);
  }
  // When this runs, PICPath already holds the stored path, which is then passed through the
  // factory's converter, as the round-trip test shows.
  void ReadData(TObjectReader&) override {
    ++ReadDataCalls;
    PICPath = ConvertFilePath(PICPath);
  }
};

// A text-like kind that stores a memo component in "MediaObjectData".
class TTestMemo : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TMemo"; }
  std::int32_t Color = 0xFFFFFF;
  TPersistentStrings Lines;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.Color("Color", &TTestMemo::Color);
    L.Object("Lines", &TTestMemo::Lines);
  }
};

// One bag row, the text, set by WriteMediaData.
class TTestMedia_Text : public TMediaObject {
 public:
  TTestMedia_Text() { MediaDataItemCount = 1; }
  const char* ClassName() const override { return "TTestMedia_Text"; }

  QString Text;
  TTestMemo Memo;

  std::int32_t WriteMediaData() override {
    MediaData->SetItem(0, QStringLiteral("文字"), Text);
    return 0;
  }

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TMediaObject::DeclareProperties(L);
    L.String("Text", &TTestMedia_Text::Text);
  }
  // The memo is written as a whole component in the extra data. A reader that does not know this
  // class cannot skip it, and the read stops there.
  void WriteData(TObjectWriter& W) override { W.WriteComponent(Memo); }
  void ReadData(TObjectReader& R) override { R.ReadComponent(Memo); }
};

// Stand-ins for the page's own media until the real kinds are registered.
class TTestMedia_WhiteBoard : public TMediaObject {
 public:
  // Uses the real whiteboard class name. Its face spans 0,0 to Width by Height, 400 by 300 by
  // default.
  const char* ClassName() const override { return "TMediaObject_WhiteBoard"; }
  QString BackGroundPICPath;
  std::int32_t BackGroundColor = 0xFFFFFF;
  std::int32_t Width = 400, Height = 300;

  void CreateDesignedMedia(std::int32_t Tag, bool A, bool C, bool D) override {
    TMediaObject::CreateDesignedMedia(Tag, A, C, D);
    CreateTestFace(*this, QRect(0, 0, Width, Height));
  }

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TMediaObject::DeclareProperties(L);
    L.String("BackGroundPICPath", &TTestMedia_WhiteBoard::BackGroundPICPath);
    L.Color("BackGroundColor", &TTestMedia_WhiteBoard::BackGroundColor);
    L.Integer("Width", &TTestMedia_WhiteBoard::Width);
    L.Integer("Height", &TTestMedia_WhiteBoard::Height);
  }
  // The background picture path is converted on reading, like PICPath.
  void ReadData(TObjectReader&) override { BackGroundPICPath = ConvertFilePath(BackGroundPICPath); }
};

class TTestMedia_BackgroundMusic : public TMediaObject {
 public:
  const char* ClassName() const override { return "TMediaObject_BackgroundMusic"; }
  bool IsAutoPlay = true;
  bool IsRepeat = false;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TMediaObject::DeclareProperties(L);
    L.Boolean("IsAutoPlay", &TTestMedia_BackgroundMusic::IsAutoPlay);
    L.Boolean("IsRepeat", &TTestMedia_BackgroundMusic::IsRepeat);
  }
};

// Registers all four kinds, with the names the stream and the page code look them up by.
inline void RegisterTestMediaKinds(TMediaObjectRegistry& Registry) {
  Registry.RegisterClass<TTestMedia_Pic>("TTestMedia_Pic");
  Registry.RegisterClass<TTestMedia_Text>("TTestMedia_Text");
  Registry.RegisterClass<TTestMedia_WhiteBoard>("TMediaObject_WhiteBoard");
  Registry.RegisterClass<TTestMedia_BackgroundMusic>("TMediaObject_BackgroundMusic");
}
