/*
 * Declares a small tree of persistent objects for the stream tests: a root project holding a
 * header and a page manager, whose pages own designed objects, sounds, views and a white board.
 * Each class names itself through ClassName and lists its stored values in DeclareProperties.
 * There, Object and SubComponent nest another object, Collection holds items built by CreateItem,
 * and Custom attaches writer and reader callbacks that store extra data under one name. Media for
 * designed objects are made on reading by looking up a class name in a registry owned by the
 * project. The header's version decides whether two custom values carry data, so the header has to
 * be read before the page manager.
 */
#pragma once

// A miniature programme model, written only for these tests, shaped like the
// project file: a header object, pages with designed objects whose media are
// created by class name, nested objects, sub-components, collections and
// custom values with and without data.

#include <QString>
#include <memory>

#include "common/components/persist/uClassRegistry.h"
#include "common/components/persist/uGraphicsIdents.h"
#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/persist/uPersistentObject.h"
#include "common/components/persist/uPersistentStrings.h"
#include "common/components/persist/uPropertyList.h"

// Stored under the class name TProjectInformation; the default Ver counts as version one, so a
// fresh header writes nothing into SerializeData until Ver is changed.
class TTestHeader : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TProjectInformation"; }

  QString ProjectFileName;
  QString Ver = "1.0.0.0";
  QString Date = "2007-08-08";
  QString Author = "Cadmyra";
  std::int32_t VideoWidth = 0;
  std::int32_t VideoHeight = 0;
  std::int32_t DesignPanelWidth = 0;
  std::int32_t DesignPanelHeight = 0;
  // Written into SerializeData but never read back; the reader puts what it finds into SoftwareVer
  // instead, so a test can tell a value read from the file from one set in code.
  QString WrittenSoftwareVer = "1.2.5";
  QString SoftwareVer;  // as read from a file

  // Version 1.0 files store the custom value as a name without data.
  bool IsVersionOne() const { return Ver == "1.0.0.0" || Ver == "1.0"; }

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.String("ProjectFileName", &TTestHeader::ProjectFileName);
    L.String("Ver", &TTestHeader::Ver);
    L.String("Date", &TTestHeader::Date);
    L.String("Author", &TTestHeader::Author);
    L.Integer("VideoWidth", &TTestHeader::VideoWidth);
    L.Integer("VideoHeight", &TTestHeader::VideoHeight);
    L.Integer("DesignPanelWidth", &TTestHeader::DesignPanelWidth);
    L.Integer("DesignPanelHeight", &TTestHeader::DesignPanelHeight);
    // Both callbacks test Ver at the moment they run, so on reading the decision uses whatever Ver
    // has been read so far; a file that stores SerializeData before Ver is judged by the previous
    // value.
    L.Custom<TTestHeader>(
        "SerializeData",
        [](TTestHeader& H, TObjectWriter& W) {
          if (!H.IsVersionOne()) W.Stream().WriteString(H.WrittenSoftwareVer);
        },
        [](TTestHeader& H, TObjectReader& R) {
          if (!H.IsVersionOne()) H.SoftwareVer = R.Stream().ReadString();
        });
  }
};

enum class TTestAlignment { taLeftJustify, taRightJustify, taCenter };

// Names are given in the same order as the enumerators; the static table is built on the first
// call and shared afterwards.
inline const TIdentTable& AlignmentIdents() {
  static const TIdentTable table =
      TIdentTable::FromNames({"taLeftJustify", "taRightJustify", "taCenter"});
  return table;
}

// Carries the same stored names as a form font; Style is a set whose bits follow FontStyleIdents,
// and the reader tests expect fsItalic alone to read as the value 2.
class TTestFont : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TFont"; }

  std::int32_t Charset = 1;                       // DEFAULT_CHARSET
  std::int32_t Color = std::int32_t(0xFF000008);  // clWindowText
  std::int32_t Height = -12;
  QString Name = "MS Sans Serif";
  std::int32_t Style = 0;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    // Charset accepts either a name from FontCharsetIdents or a plain integer.
    L.IdentOrInteger("Charset", &TTestFont::Charset, FontCharsetIdents());
    L.Color("Color", &TTestFont::Color);
    L.Integer("Height", &TTestFont::Height);
    L.String("Name", &TTestFont::Name);
    L.Set("Style", &TTestFont::Style, FontStyleIdents());
  }
};

// Nesting Font and Lines as objects makes their values appear in the stream under dotted names
// such as Font.Style and Lines.Strings.
class TTestMemo : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TMemo"; }

  std::int32_t Color = std::int32_t(0xFF000005);  // clWindow
  TTestFont Font;
  TPersistentStrings Lines;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.Color("Color", &TTestMemo::Color);
    L.Object("Font", &TTestMemo::Font);
    L.Object("Lines", &TTestMemo::Lines);
  }
};

// The media base: MediaTag, then the subclass's properties, then
// "MediaObjectData" whose content the subclass defines.
class TTestMedia : public TPersistentObject {
 public:
  std::int32_t MediaTag = 0;
  // Counts calls to initialise; the reader tests expect exactly one after a media object is
  // created and read through the registry.
  int InitialiseCalls = 0;

  void initialise() { ++InitialiseCalls; }

 protected:
  // Fixes the stored order for every media class: base properties, MediaTag, whatever the subclass
  // adds through declareOwnProperties, and finally MediaObjectData. The MediaObjectData callbacks
  // forward to the virtual WriteData and ReadData, so each subclass chooses its own payload.
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.Integer("MediaTag", &TTestMedia::MediaTag);
    declareOwnProperties(L);
    L.Custom<TTestMedia>(
        "MediaObjectData", [](TTestMedia& M, TObjectWriter& W) { M.WriteData(W); },
        [](TTestMedia& M, TObjectReader& R) { M.ReadData(R); });
  }
  // The default hooks add no properties and store nothing in MediaObjectData.
  virtual void declareOwnProperties(TPropertyList& L) const {}
  virtual void WriteData(TObjectWriter& W) {}
  virtual void ReadData(TObjectReader& R) {}
};

class TTestPictureMedia : public TTestMedia {
 public:
  const char* ClassName() const override { return "TMediaObject_PIC"; }

  // These defaults are what ValuesOfTheWrongKindAreSkipped expects to survive a rejected value.
  std::int32_t Left = 10, Top = 10, Width = 300, Height = 300;
  std::int32_t FrameBorderColor = 0xFF0000;
  TTestAlignment Alignment = TTestAlignment::taLeftJustify;
  bool IsTransparent = false;
  QString PICPath;

 protected:
  void declareOwnProperties(TPropertyList& L) const override {
    L.Integer("Left", &TTestPictureMedia::Left);
    L.Integer("Top", &TTestPictureMedia::Top);
    L.Integer("Width", &TTestPictureMedia::Width);
    L.Integer("Height", &TTestPictureMedia::Height);
    L.Color("FrameBorderColor", &TTestPictureMedia::FrameBorderColor);
    // Alignment is read only by name from AlignmentIdents; an unknown name or a bare integer is
    // rejected with a warning.
    L.Enumeration("Alignment", &TTestPictureMedia::Alignment, AlignmentIdents());
    L.Boolean("IsTransparent", &TTestPictureMedia::IsTransparent);
    L.String("PICPath", &TTestPictureMedia::PICPath);
  }
};

// Writes its editing memo as a whole component inside "MediaObjectData".
class TTestTextMedia : public TTestMedia {
 public:
  const char* ClassName() const override { return "TMediaObject_Text"; }

  QString Text;
  TTestMemo Memo;
  QString MemoClassRead;

 protected:
  void declareOwnProperties(TPropertyList& L) const override {
    L.String("Text", &TTestTextMedia::Text);
  }
  // The memo goes in as a complete component with its own header, not as loose properties.
  void WriteData(TObjectWriter& W) override { W.WriteComponent(Memo); }
  void ReadData(TObjectReader& R) override {
    // ReadComponent returns the class name found in the stream; keeping it lets tests check that a
    // memo, and not some other class, was read.
    MemoClassRead = QString::fromStdString(R.ReadComponent(Memo));
  }
};

// Not registered by RegisterTestMedia: it is read only as a page's fixed white board, and serves
// as the unknown class when placed in a designed object.
class TTestWhiteBoard : public TTestMedia {
 public:
  const char* ClassName() const override { return "TMediaObject_WhiteBoard"; }

  std::int32_t Width = 400, Height = 300;
  std::int32_t BackColor = 0xFFFFFF;

 protected:
  void declareOwnProperties(TPropertyList& L) const override {
    L.Integer("Width", &TTestWhiteBoard::Width);
    L.Integer("Height", &TTestWhiteBoard::Height);
    L.Color("BackColor", &TTestWhiteBoard::BackColor);
  }
};

class TTestMusic : public TTestMedia {
 public:
  const char* ClassName() const override { return "TMediaObject_BackgroundMusic"; }

  QString SoundFile;
  bool IsLoop = true;
  QString ExtraData;  // carried in MediaObjectData

 protected:
  void declareOwnProperties(TPropertyList& L) const override {
    L.String("SoundFile", &TTestMusic::SoundFile);
    L.Boolean("IsLoop", &TTestMusic::IsLoop);
  }
  // ExtraData is one plain string inside MediaObjectData, so it round-trips apart from the named
  // properties.
  void WriteData(TObjectWriter& W) override { W.Stream().WriteString(ExtraData); }
  void ReadData(TObjectReader& R) override { ExtraData = R.Stream().ReadString(); }
};

using TTestMediaRegistry = TClassRegistry<TTestMedia>;

// Only the picture and text classes are registered; registering a name twice throws
// std::logic_error, and lookups match the name exactly, letter case included.
inline void RegisterTestMedia(TTestMediaRegistry& Registry) {
  Registry.RegisterClass<TTestPictureMedia>("TMediaObject_PIC");
  Registry.RegisterClass<TTestTextMedia>("TMediaObject_Text");
}

// Holds one media object and writes it as its class name followed by the whole component. Media
// must be set before writing, because the writer dereferences it. Without a registry, every media
// read is skipped with a warning and Media stays null.
class TTestDesignedObject : public TPersistentObject {
 public:
  explicit TTestDesignedObject(const TTestMediaRegistry* Registry = nullptr)
      : FRegistry(Registry) {}
  const char* ClassName() const override { return "TDesignedObject"; }

  QString MediaObjectClassName;
  std::unique_ptr<TTestMedia> Media;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.String("MediaObjectClassName", &TTestDesignedObject::MediaObjectClassName);
    L.Custom<TTestDesignedObject>(
        "SerializeData",
        [](TTestDesignedObject& D, TObjectWriter& W) {
          W.Stream().WriteString(QString::fromLatin1(D.Media->ClassName()));
          W.WriteComponent(*D.Media);
        },
        [](TTestDesignedObject& D, TObjectReader& R) {
          const QString className = R.Stream().ReadString();
          // The class is chosen from the name stored in the stream, not from MediaObjectClassName,
          // so the two need not agree.
          D.Media = D.FRegistry ? D.FRegistry->CreateInstance(className.toStdString()) : nullptr;
          if (D.Media) {
            R.ReadComponent(*D.Media);
          } else {
            // The warning records the stream position and the class name; SkipComponent then
            // consumes the whole component, so the page's later values, such as Note, are still
            // read.
            R.AddWarning(R.Stream().Position(), className.toStdString(), "class not registered");
            R.SkipComponent();
          }
        });
  }

 private:
  const TTestMediaRegistry* FRegistry;
};

class TTestDesignedObjectList : public TPersistentCollectionOf<TTestDesignedObject> {
 public:
  explicit TTestDesignedObjectList(const TTestMediaRegistry* Registry) : FRegistry(Registry) {}

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentCollectionOf::DeclareProperties(L);
    // Declares a name that carries no data, matching files from other writers that store
    // DesignedObjectList.SerializeData that way.
    L.CustomWithoutData("SerializeData");
  }
  // Each new item gets the list's registry, which is how items read from a file can build their
  // media.
  std::unique_ptr<TTestDesignedObject> CreateItem() override {
    return std::make_unique<TTestDesignedObject>(FRegistry);
  }

 private:
  const TTestMediaRegistry* FRegistry;
};

class TTestViewMedia : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TPageViewMediaItem"; }

  bool Visible = true;
  std::int32_t Top = 0, Left = 0, Height = 0, Width = 0, ZIndex = 0;
  // -2 differs from every index the tests write, so a read that leaves it untouched shows.
  std::int32_t MediaIndex = -2;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.Boolean("Visible", &TTestViewMedia::Visible);
    L.Integer("Top", &TTestViewMedia::Top);
    L.Integer("Left", &TTestViewMedia::Left);
    L.Integer("Height", &TTestViewMedia::Height);
    L.Integer("Width", &TTestViewMedia::Width);
    L.Integer("ZIndex", &TTestViewMedia::ZIndex);
    L.Custom<TTestViewMedia>(
        "SerializeData",
        [](TTestViewMedia& M, TObjectWriter& W) { W.Stream().WriteInteger(M.MediaIndex); },
        [](TTestViewMedia& M, TObjectReader& R) { M.MediaIndex = R.Stream().ReadInteger(); });
  }
};

class TTestView : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TPageViewItem"; }

  QString PageViewName;
  TPersistentCollectionOf<TTestViewMedia> PageViewMediaList;
  QString Note;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.String("PageViewName", &TTestView::PageViewName);
    L.Collection("PageViewMediaList", &TTestView::PageViewMediaList);
    L.String("Note", &TTestView::Note);
    L.CustomWithoutData("SerializeData");
  }
};

class TTestPageView : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TPageView"; }

  TPersistentCollectionOf<TTestView> PageViewList;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.Collection("PageViewList", &TTestPageView::PageViewList);
    // Stored here without data, unlike the same name on TTestPageManager, which carries the main
    // music index.
    L.CustomWithoutData("ScenePageManagerData");
  }
};

class TTestPageSound : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TPageMedia_Sound"; }

  // Owned and created together with the sound, so there is always a sub-component to read into.
  std::unique_ptr<TTestMusic> Music = std::make_unique<TTestMusic>();

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.SubComponent("MediaObject_BackgroundMusic", &TTestPageSound::Music);
  }
};

class TTestPageMedia : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TPageMedia"; }

  TTestPageSound* Sound = nullptr;  // not owned; nil until the page wires it

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.Object("PageMedia_Sound", &TTestPageMedia::Sound);
  }
};

class TTestPage : public TPersistentObject {
 public:
  explicit TTestPage(const TTestMediaRegistry* Registry = nullptr) : DesignedObjectList(Registry) {}
  const char* ClassName() const override { return "TScenePage"; }

  QString PageName;
  TTestDesignedObjectList DesignedObjectList;
  TTestPageSound Sound;
  TTestPageMedia PageMedia;
  bool HasSound = false;  // wires PageMedia.Sound on demand
  TTestPageView PageView;
  QString Note;
  TTestWhiteBoard WhiteBoard;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.String("PageName", &TTestPage::PageName);
    L.Collection("DesignedObjectList", &TTestPage::DesignedObjectList);
    // The getter runs whenever the property is reached. It points PageMedia.Sound at this page's
    // own Sound only when HasSound is set; otherwise PageMedia reaches no sound.
    L.Object<TTestPage>("PageMedia", [](TTestPage& P) -> TPersistentObject* {
      P.PageMedia.Sound = P.HasSound ? &P.Sound : nullptr;
      return &P.PageMedia;
    });
    L.Object("PageView", &TTestPage::PageView);
    L.String("Note", &TTestPage::Note);
    // The white board is written as a whole component and read back into the fixed member, so no
    // registry lookup is involved.
    L.Custom<TTestPage>(
        "SerializeData", [](TTestPage& P, TObjectWriter& W) { W.WriteComponent(P.WhiteBoard); },
        [](TTestPage& P, TObjectReader& R) { R.ReadComponent(P.WhiteBoard); });
  }
};

class TTestPageList : public TPersistentCollectionOf<TTestPage> {
 public:
  explicit TTestPageList(const TTestMediaRegistry* Registry) : FRegistry(Registry) {}

 protected:
  // Pages built while reading get HasSound, so their PageMedia reaches the sound read from the
  // file.
  std::unique_ptr<TTestPage> CreateItem() override {
    auto page = std::make_unique<TTestPage>(FRegistry);
    page->HasSound = true;
    return page;
  }

 private:
  const TTestMediaRegistry* FRegistry;
};

class TTestPageManager : public TPersistentObject {
 public:
  TTestPageManager(const TTestMediaRegistry* Registry, const TTestHeader* Header)
      : ScenePageList(Registry), FHeader(Header) {}
  const char* ClassName() const override { return "TScenePageManager"; }

  TTestPageList ScenePageList;
  std::int32_t MainMusicIndex = -1;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    L.Collection("ScenePageList", &TTestPageManager::ScenePageList);
    // The main music index is stored only when the header is not version one; FHeader points at
    // the project's header, which therefore has to be read first.
    L.Custom<TTestPageManager>(
        "ScenePageManagerData",
        [](TTestPageManager& M, TObjectWriter& W) {
          if (!M.FHeader->IsVersionOne()) W.Stream().WriteInteger(M.MainMusicIndex);
        },
        [](TTestPageManager& M, TObjectReader& R) {
          if (!M.FHeader->IsVersionOne()) M.MainMusicIndex = R.Stream().ReadInteger();
        });
  }

 private:
  const TTestHeader* FHeader;
};

// The root: the writer component itself.
class TTestProject : public TPersistentObject {
 public:
  // Registry and header are passed by address only; the classes are registered in the body, after
  // every member exists and before any reading can need them.
  TTestProject() : ScenePageManager(&Registry, &ProjectInformation) { RegisterTestMedia(Registry); }
  const char* ClassName() const override { return "TSaveProject"; }

  TTestMediaRegistry Registry;
  TTestHeader ProjectInformation;
  TTestPageManager ScenePageManager;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    TPersistentObject::DeclareProperties(L);
    // ProjectInformation is declared before ScenePageManager so that, in a stream keeping this
    // order, Ver is known before ScenePageManagerData is read.
    L.Object("ProjectInformation", &TTestProject::ProjectInformation);
    L.Object("ScenePageManager", &TTestProject::ScenePageManager);
  }
};
