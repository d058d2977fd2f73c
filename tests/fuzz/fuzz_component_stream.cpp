// Fuzz target for the component stream reader.
//
// Built two ways from the same source:
//  - with clang and -fsanitize=fuzzer,address (CADMYRA_LIBFUZZER defined):
//    a libFuzzer target driven by coverage;
//  - with any compiler: a standalone driver that mutates built-in seeds (and
//    any files named on the command line) for a bounded time:
//      fuzz_component_stream [--seconds N] [--seed S] [seed files...]
//      fuzz_component_stream --write-seeds DIR   (a starting corpus for libFuzzer)
//
// Each input is read by the grammar alone and by the object reader into a
// small model. A read that gets through must also survive a round trip:
// writing the model and reading it back gives a stable encoding.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/components/persist/uClassRegistry.h"
#include "common/components/persist/uGraphicsIdents.h"
#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/persist/uPersistentStrings.h"
#include "common/components/persist/uPropertyList.h"
#include "platform/stream/uComponentStreamReader.h"

namespace {

// ---- A model that touches every property kind. Every string defaults to
// empty, so that what the writer omits reads back as what it was.

const TIdentTable& ModeIdents() {
  // Built once on first use; the Mode enumeration stores these names, and their order gives each
  // name its value.
  static const TIdentTable table = TIdentTable::FromNames({"mdNone", "mdFast", "mdSlow"});
  return table;
}

// ClassName gives the class name the stream records for this object; the non-zero defaults
// (Charset 1, Height -12) are what a value the stream does not carry stays at.
class TFuzzFont : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TFont"; }
  std::int32_t Charset = 1, Color = 0, Height = -12, Style = 0;
  QString Name;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    // Charset and Style use the font identifier tables, so the model has an ident-or-integer
    // property and a set property.
    L.IdentOrInteger("Charset", &TFuzzFont::Charset, FontCharsetIdents());
    L.Color("Color", &TFuzzFont::Color);
    L.Integer("Height", &TFuzzFont::Height);
    L.String("Name", &TFuzzFont::Name);
    L.Set("Style", &TFuzzFont::Style, FontStyleIdents());
  }
};

// Base of both registered media kinds: it declares MediaTag, then the subclass's own properties
// through declareOwn, then the custom MediaObjectData block whose contents come from the virtual
// writeData and readData.
class TFuzzMedia : public TPersistentObject {
 public:
  std::int32_t MediaTag = 0;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.Integer("MediaTag", &TFuzzMedia::MediaTag);
    declareOwn(L);
    // Custom takes a name, a writer lambda and a reader lambda; each lambda forwards to the
    // media's virtual hook.
    L.Custom<TFuzzMedia>(
        "MediaObjectData", [](TFuzzMedia& M, TObjectWriter& W) { M.writeData(W); },
        [](TFuzzMedia& M, TObjectReader& R) { M.readData(R); });
  }
  // The base hooks add nothing, so a media kind that does not override them has no own properties
  // and empty custom data.
  virtual void declareOwn(TPropertyList& L) const {}
  virtual void writeData(TObjectWriter& W) {}
  virtual void readData(TObjectReader& R) {}
};

// Nests a font and a string list as objects, so the reader has to recurse through sub-objects.
class TFuzzMemo : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TMemo"; }
  std::int32_t Color = 0;
  TFuzzFont Font;
  TPersistentStrings Lines;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.Color("Color", &TFuzzMemo::Color);
    L.Object("Font", &TFuzzMemo::Font);
    L.Object("Lines", &TFuzzMemo::Lines);
  }
};

// The memo is not a property of the text; it travels inside the custom data as a whole nested
// component.
class TFuzzText : public TFuzzMedia {
 public:
  const char* ClassName() const override { return "TMediaObject_Text"; }
  QString Text;
  bool Visible = true;
  std::int32_t Mode = 0;
  TFuzzMemo Memo;

 protected:
  void declareOwn(TPropertyList& L) const override {
    L.String("Text", &TFuzzText::Text);
    L.Boolean("Visible", &TFuzzText::Visible);
    L.Enumeration("Mode", &TFuzzText::Mode, ModeIdents());
  }
  void writeData(TObjectWriter& W) override { W.WriteComponent(Memo); }
  void readData(TObjectReader& R) override { R.ReadComponent(Memo); }
};

// Extra is stored as a bare string in the custom data rather than as a declared property.
class TFuzzPicture : public TFuzzMedia {
 public:
  const char* ClassName() const override { return "TMediaObject_PIC"; }
  QString PICPath;
  std::int32_t Left = 0, Top = 0;
  QString Extra;

 protected:
  void declareOwn(TPropertyList& L) const override {
    L.String("PICPath", &TFuzzPicture::PICPath);
    L.Integer("Left", &TFuzzPicture::Left);
    L.Integer("Top", &TFuzzPicture::Top);
  }
  void writeData(TObjectWriter& W) override { W.Stream().WriteString(Extra); }
  void readData(TObjectReader& R) override { Extra = R.Stream().ReadString(); }
};

using TFuzzRegistry = TClassRegistry<TFuzzMedia>;

// A designed item whose media kind is chosen at read time: the custom data holds a class name and
// then a component, and the name is looked up in the registry.
class TFuzzItem : public TPersistentObject {
 public:
  explicit TFuzzItem(const TFuzzRegistry* Registry) : FRegistry(Registry) {}
  const char* ClassName() const override { return "TDesignedObject"; }
  QString MediaObjectClassName;
  std::unique_ptr<TFuzzMedia> Media;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.String("MediaObjectClassName", &TFuzzItem::MediaObjectClassName);
    L.Custom<TFuzzItem>(
        "SerializeData",
        [](TFuzzItem& I, TObjectWriter& W) {
          // The class name written is the media's own ClassName, not MediaObjectClassName, so the
          // two can differ, as in the rich seed.
          if (I.Media) {
            W.Stream().WriteString(QString::fromLatin1(I.Media->ClassName()));
            W.WriteComponent(*I.Media);
          } else {
            // With no media, an empty name is followed by an empty component header and two list
            // ends, so the read side, finding no class for that name, has a component to skip.
            W.Stream().WriteString(QString());
            W.Stream().WriteComponentHeader({}, {});
            W.Stream().WriteListEnd();
            W.Stream().WriteListEnd();
          }
        },
        [](TFuzzItem& I, TObjectReader& R) {
          const QString className = R.Stream().ReadString();
          // Any name the registry cannot create leaves Media null, and the component is skipped so
          // the stream stays in step for what follows.
          I.Media = I.FRegistry->CreateInstance(className.toStdString());
          if (I.Media)
            R.ReadComponent(*I.Media);
          else
            R.SkipComponent();
        });
  }

 private:
  // Not owned; it points at the owning project's registry, which must outlive the item.
  const TFuzzRegistry* FRegistry;
};

// Declares SerializeData with no data, and makes every new item through CreateItem so that each
// item receives the registry.
class TFuzzItemList : public TPersistentCollectionOf<TFuzzItem> {
 public:
  explicit TFuzzItemList(const TFuzzRegistry* Registry) : FRegistry(Registry) {}

 protected:
  void DeclareProperties(TPropertyList& L) const override { L.CustomWithoutData("SerializeData"); }
  std::unique_ptr<TFuzzItem> CreateItem() override {
    return std::make_unique<TFuzzItem>(FRegistry);
  }

 private:
  const TFuzzRegistry* FRegistry;
};

// Index defaults to -2 and is carried only in the custom data, as a bare integer.
class TFuzzViewMedia : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TViewMedia"; }
  bool Visible = true;
  std::int32_t ZIndex = 0, Index = -2;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.Boolean("Visible", &TFuzzViewMedia::Visible);
    L.Integer("ZIndex", &TFuzzViewMedia::ZIndex);
    L.Custom<TFuzzViewMedia>(
        "SerializeData",
        [](TFuzzViewMedia& V, TObjectWriter& W) { W.Stream().WriteInteger(V.Index); },
        [](TFuzzViewMedia& V, TObjectReader& R) { V.Index = R.Stream().ReadInteger(); });
  }
};

class TFuzzView : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TView"; }
  QString PageViewName;
  TPersistentCollectionOf<TFuzzViewMedia> PageViewMediaList;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.String("PageViewName", &TFuzzView::PageViewName);
    L.Collection("PageViewMediaList", &TFuzzView::PageViewMediaList);
    L.CustomWithoutData("SerializeData");
  }
};

// The music is held by pointer and declared as a subcomponent, unlike the nested objects declared
// with Object.
class TFuzzSound : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TPageMedia_Sound"; }
  std::unique_ptr<TFuzzPicture> Music = std::make_unique<TFuzzPicture>();

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.SubComponent("MediaObject_BackgroundMusic", &TFuzzSound::Music);
  }
};

// The page's whiteboard is carried in its custom data as a nested component, after the collections
// and the note.
class TFuzzPage : public TPersistentObject {
 public:
  explicit TFuzzPage(const TFuzzRegistry* Registry) : DesignedObjectList(Registry) {}
  const char* ClassName() const override { return "TScenePage"; }
  QString PageName, Note;
  TFuzzItemList DesignedObjectList;
  TFuzzSound Sound;
  TPersistentCollectionOf<TFuzzView> Views;
  TFuzzText WhiteBoard;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.String("PageName", &TFuzzPage::PageName);
    L.Collection("DesignedObjectList", &TFuzzPage::DesignedObjectList);
    L.Object("PageMedia_Sound", &TFuzzPage::Sound);
    L.Collection("PageViewList", &TFuzzPage::Views);
    L.String("Note", &TFuzzPage::Note);
    L.Custom<TFuzzPage>(
        "SerializeData", [](TFuzzPage& P, TObjectWriter& W) { W.WriteComponent(P.WhiteBoard); },
        [](TFuzzPage& P, TObjectReader& R) { R.ReadComponent(P.WhiteBoard); });
  }
};

// Like the item list, it exists to pass the registry on to every page it creates.
class TFuzzPageList : public TPersistentCollectionOf<TFuzzPage> {
 public:
  explicit TFuzzPageList(const TFuzzRegistry* Registry) : FRegistry(Registry) {}

 protected:
  std::unique_ptr<TFuzzPage> CreateItem() override {
    return std::make_unique<TFuzzPage>(FRegistry);
  }

 private:
  const TFuzzRegistry* FRegistry;
};

// SoftwareVer is not a declared property; it is the only content of the header's custom data.
class TFuzzHeader : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TProjectInformation"; }
  QString Ver, Author;
  std::int32_t VideoWidth = 0, VideoHeight = 0;
  QString SoftwareVer;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.String("Ver", &TFuzzHeader::Ver);
    L.String("Author", &TFuzzHeader::Author);
    L.Integer("VideoWidth", &TFuzzHeader::VideoWidth);
    L.Integer("VideoHeight", &TFuzzHeader::VideoHeight);
    L.Custom<TFuzzHeader>(
        "SerializeData",
        [](TFuzzHeader& H, TObjectWriter& W) { W.Stream().WriteString(H.SoftwareVer); },
        [](TFuzzHeader& H, TObjectReader& R) { H.SoftwareVer = R.Stream().ReadString(); });
  }
};

// MainMusic defaults to -1 and is written as a bare integer in the manager's custom data.
class TFuzzManager : public TPersistentObject {
 public:
  explicit TFuzzManager(const TFuzzRegistry* Registry) : ScenePageList(Registry) {}
  const char* ClassName() const override { return "TScenePageManager"; }
  TFuzzPageList ScenePageList;
  std::int32_t MainMusic = -1;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.Collection("ScenePageList", &TFuzzManager::ScenePageList);
    L.Custom<TFuzzManager>(
        "ScenePageManagerData",
        [](TFuzzManager& M, TObjectWriter& W) { W.Stream().WriteInteger(M.MainMusic); },
        [](TFuzzManager& M, TObjectReader& R) { M.MainMusic = R.Stream().ReadInteger(); });
  }
};

// Registry is declared before ScenePageManager, so the manager is given its address after it
// exists and is destroyed before it; the two media classes are registered in the constructor body,
// once every member has been built.
class TFuzzProject : public TPersistentObject {
 public:
  TFuzzProject() : ScenePageManager(&Registry) {
    Registry.RegisterClass<TFuzzText>("TMediaObject_Text");
    Registry.RegisterClass<TFuzzPicture>("TMediaObject_PIC");
  }
  const char* ClassName() const override { return "TSaveProject"; }
  TFuzzRegistry Registry;
  TFuzzHeader ProjectInformation;
  TFuzzManager ScenePageManager;

 protected:
  void DeclareProperties(TPropertyList& L) const override {
    L.Object("ProjectInformation", &TFuzzProject::ProjectInformation);
    L.Object("ScenePageManager", &TFuzzProject::ScenePageManager);
  }
};

QByteArray WriteProject(TFuzzProject& Project) {
  TObjectWriter writer;
  writer.WriteRootComponent(Project);
  return writer.Data();
}

// Two seeds: a project left at its defaults and one that sets a value of most property kinds, e.g.
// Left of -40000, a 300-character note, a picture item with no MediaObjectClassName and view media
// with Index -1 and ZIndex 300. Only the standalone driver calls it, hence the attribute.
[[maybe_unused]] std::vector<QByteArray> BuiltInSeeds() {
  std::vector<QByteArray> seeds;
  TFuzzProject blank;
  seeds.push_back(WriteProject(blank));

  TFuzzProject rich;
  rich.ProjectInformation.Ver = "1.3";
  rich.ProjectInformation.Author = "作者 author";
  rich.ProjectInformation.VideoWidth = 720;
  rich.ProjectInformation.SoftwareVer = "1.2.5";
  TFuzzPage& page = rich.ScenePageManager.ScenePageList.Add();
  page.PageName = "页1";
  page.Note = QString(300, 'n');
  page.Sound.Music->PICPath = "/music/a.mp3";
  auto text = std::make_unique<TFuzzText>();
  text->Text = "字幕";
  text->Mode = 2;
  text->Memo.Font.Style = 5;
  text->Memo.Font.Charset = 134;
  text->Memo.Color = 0xFFFFFF;
  text->Memo.Lines.Strings = {"one", "二"};
  TFuzzItem& textItem = page.DesignedObjectList.Add();
  textItem.MediaObjectClassName = "TMediaObject_Text";
  textItem.Media = std::move(text);
  auto pic = std::make_unique<TFuzzPicture>();
  pic->Left = -40000;
  pic->Extra = "x";
  TFuzzItem& picItem = page.DesignedObjectList.Add();
  picItem.Media = std::move(pic);
  TFuzzView& view = page.Views.Add();
  view.PageViewName = "视图1";
  view.PageViewMediaList.Add().Index = -1;
  view.PageViewMediaList.Add().ZIndex = 300;
  seeds.push_back(WriteProject(rich));
  return seeds;
}

// Reads Data into a fresh model and writes it again; empty on a stream error.
QByteArray ReadAndWrite(const QByteArray& Data, bool* Ok) {
  TFuzzProject project;
  TObjectReader reader(Data);
  try {
    reader.ReadRootComponent(project);
  } catch (const EComponentStreamError&) {
    *Ok = false;
    return {};
  }
  *Ok = true;
  return WriteProject(project);
}

}  // namespace

// The grammar pass reads the signature and skips one whole component without building objects; its
// stream errors are ignored, since it only has to return without crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const QByteArray input(reinterpret_cast<const char*>(Data), qsizetype(Size));

  TComponentStreamReader grammar(input);
  try {
    grammar.ReadSignature();
    grammar.SkipComponent();
  } catch (const EComponentStreamError&) {
  }

  bool ok = false;
  // Input the model cannot read is not an error; it only ends the run for this input.
  const QByteArray first = ReadAndWrite(input, &ok);
  if (!ok) return 0;
  // What the writer wrote must read back, and settle after one more round.
  const QByteArray second = ReadAndWrite(first, &ok);
  if (!ok) {
    std::fprintf(stderr, "written stream does not read back\n");
    std::abort();
  }
  // The first write may normalise what arbitrary input held, so stability is only required from
  // the second write on: writing what was read from it must give the same bytes.
  const QByteArray third = ReadAndWrite(second, &ok);
  if (!ok || third != second) {
    std::fprintf(stderr, "round trip is not stable\n");
    std::abort();
  }
  return 0;
}

#ifndef CADMYRA_LIBFUZZER

#if defined(__SANITIZE_ADDRESS__)
// Detects AddressSanitizer with GCC's macro or clang's feature test, so the options and death
// callback below exist only in such a build.
#define CADMYRA_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CADMYRA_HAS_ASAN 1
#endif
#endif

#ifdef CADMYRA_HAS_ASAN
#include <sanitizer/common_interface_defs.h>
// A forged length that slipped past its check would allocate gigabytes.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=256";
}
#endif

#include <exception>

namespace {

// The input under test, saved when the process dies so that it can be replayed.
const QByteArray* CurrentInput = nullptr;

// Writes the input under test to a fixed file in the working directory, replacing any earlier one;
// with no input set it does nothing.
void SaveCurrentInput() {
  if (!CurrentInput) return;
  if (std::FILE* f = std::fopen("fuzz-crash-input.bin", "wb")) {
    std::fwrite(CurrentInput->constData(), 1, std::size_t(CurrentInput->size()), f);
    std::fclose(f);
    std::fprintf(stderr, "failing input saved to fuzz-crash-input.bin (%lld bytes)\n",
                 static_cast<long long>(CurrentInput->size()));
  }
}

class TMutator {
 public:
  explicit TMutator(std::uint64_t Seed) : FRandom(Seed) {}

  QByteArray Mutate(QByteArray Data, const std::vector<QByteArray>& Pool) {
    // Each call applies between one and six single mutations in a row.
    const int count = 1 + int(below(6));
    for (int i = 0; i < count; ++i) mutateOnce(Data, Pool);
    return Data;
  }

 private:
  // Returns 0 when N is 0, so no modulo by zero happens on an empty input or pool.
  std::uint64_t below(std::uint64_t N) { return N ? FRandom() % N : 0; }

  std::uint8_t interestingByte() {
    static constexpr std::uint8_t bytes[] = {0,  1,  2,  3,  4,  5,    6,    7,    8,
                                             9,  10, 11, 12, 13, 14,   15,   16,   17,
                                             18, 19, 20, 21, 22, 0x7F, 0x80, 0xF1, 0xFF};
    // The elements are single bytes, so sizeof gives the element count.
    return bytes[below(sizeof bytes)];
  }

  void mutateOnce(QByteArray& Data, const std::vector<QByteArray>& Pool) {
    const qsizetype size = Data.size();
    // at ranges over 0..size inclusive, so insertions and truncation can reach the end; the cases
    // that change a byte in place use at % size, e.g. size 10 and at 10 give index 0.
    const qsizetype at = qsizetype(below(std::uint64_t(size) + 1));
    switch (below(9)) {
      case 0:  // flip a bit
        if (size) Data[at % size] = char(Data[at % size] ^ (1 << below(8)));
        break;
      case 1:  // a tag-like or boundary byte
        if (size) Data[at % size] = char(interestingByte());
        break;
      case 2:  // insert bytes
        for (std::uint64_t n = 1 + below(4); n; --n) Data.insert(at, char(interestingByte()));
        break;
      case 3:  // delete a range
        // Removes 1 to 16 bytes; a range that runs past the end removes up to the end.
        if (size) Data.remove(at % size, qsizetype(1 + below(16)));
        break;
      case 4:  // duplicate a range
        if (size) {
          const qsizetype from = at % size;
          // The copy of 1 to 32 bytes is inserted at a second, independent random position.
          Data.insert(qsizetype(below(std::uint64_t(size))),
                      Data.mid(from, qsizetype(1 + below(32))));
        }
        break;
      case 5:  // truncate
        // With at equal to size this leaves the data unchanged.
        Data.truncate(at);
        break;
      case 6: {  // a boundary 32-bit value, as lengths are stored
        static constexpr std::uint32_t values[] = {
            0, 1, 255, 256, 0x7FFF, 0x8000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x40000000};
        const std::uint32_t v = values[below(sizeof values / sizeof values[0])];
        // Written low byte first, and only bytes that fit: at size-2 only the two lowest bytes
        // land, and an empty input is left as it is.
        for (int b = 0; b < 4 && at + b < size; ++b) Data[at + b] = char((v >> (8 * b)) & 0xFF);
        break;
      }
      case 7: {  // splice in a piece of another input
        // The pool always holds the built-in seeds, so it is never empty here.
        const QByteArray& other = Pool[below(Pool.size())];
        if (!other.isEmpty()) {
          const qsizetype from = qsizetype(below(std::uint64_t(other.size())));
          Data.insert(at, other.mid(from, qsizetype(1 + below(64))));
        }
        break;
      }
      default:  // random byte
        if (size) Data[at % size] = char(below(256));
        break;
    }
  }

  std::mt19937_64 FRandom;
};

// Exits with status 2 when a named seed file cannot be opened, rather than running without it.
QByteArray ReadFile(const char* Path) {
  QFile file(QString::fromLocal8Bit(Path));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read seed file %s\n", Path);
    std::exit(2);
  }
  return file.readAll();
}

// Files are named seed0.cyp, seed1.cyp and so on in the given directory, which must already exist;
// the first failed open or short write returns 2.
int WriteSeeds(const char* Dir, const std::vector<QByteArray>& Seeds) {
  for (std::size_t i = 0; i < Seeds.size(); ++i) {
    QFile file(QString::fromLocal8Bit(Dir) + "/seed" + QString::number(i) + ".cyp");
    if (!file.open(QIODevice::WriteOnly) || file.write(Seeds[i]) != Seeds[i].size()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
      return 2;
    }
  }
  return 0;
}

}  // namespace

// Any argument that is not a known option with its value, a lone trailing option included, is read
// as a seed file; --write-seeds writes the pool as it stands at that point and exits without
// fuzzing.
int main(int argc, char** argv) {
  double seconds = 10;
  std::uint64_t seed = 1;
  std::vector<QByteArray> pool = BuiltInSeeds();
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--write-seeds") && i + 1 < argc)
      return WriteSeeds(argv[++i], pool);
    else
      pool.push_back(ReadFile(argv[i]));
  }

#ifdef CADMYRA_HAS_ASAN
  // The sanitizer calls this when it stops the process, so the input that caused the report is
  // saved.
  __sanitizer_set_death_callback(SaveCurrentInput);
#endif
  // An uncaught exception from the code under test also saves the input before aborting.
  std::set_terminate([] {
    SaveCurrentInput();
    std::abort();
  });

  // Seeds run as they are, then mutations of seeds and of inputs that read
  // through (those reach deeper into the model).
  const std::size_t seedCount = pool.size();
  for (std::size_t i = 0; i < seedCount; ++i) {
    // The pool is not changed during this loop, so the pointer into it stays valid while the input
    // runs.
    CurrentInput = &pool[i];
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(pool[i].constData()),
                           std::size_t(pool[i].size()));
  }

  TMutator mutator(seed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::uint64_t runs = 0, readThrough = 0;
  // A second generator, its seed XORed with a constant, picks the pool entry so that its numbers
  // do not follow the mutator's.
  std::mt19937_64 pick(seed ^ 0x9E3779B97F4A7C15ull);
  while (std::chrono::steady_clock::now() < deadline) {
    const QByteArray input = mutator.Mutate(pool[pick() % pool.size()], pool);
    // Points at the local copy rather than into the pool, so growing the pool cannot leave the
    // pointer dangling.
    CurrentInput = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                           std::size_t(input.size()));
    ++runs;
    bool ok = false;
    // The input is read once more here to learn whether it reads through, since the fuzz entry
    // reports nothing back.
    ReadAndWrite(input, &ok);
    if (ok) {
      ++readThrough;
      // Inputs that read through join the pool as bases and splice sources, up to 256 entries.
      if (pool.size() < 256) pool.push_back(input);
    }
  }
  // Cleared so that a failure after the loop does not save an input that is no longer the one
  // running.
  CurrentInput = nullptr;
  std::printf("fuzz_component_stream: %llu inputs in %.0f s, %llu read through, seed %llu\n",
              static_cast<unsigned long long>(runs), seconds,
              static_cast<unsigned long long>(readThrough), static_cast<unsigned long long>(seed));
  return 0;
}

#endif  // CADMYRA_LIBFUZZER
