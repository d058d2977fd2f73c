/*
 * Turns a loaded programme into JSON for the info command. Programme walks the header, then each
 * page's cursor, music, whiteboard, media and views with their items. Properties flattens a
 * persistent object's published properties into one object, with dotted names for nested objects
 * and arrays for collections. Custom values, which no descriptor describes, are written through
 * TObjectWriter into stream bytes and read back by TDecoder, a generic reader of the stream's
 * tags. DecodeData tries those bytes as plain values, then as components, and falls back to hex.
 */
#include "business/project/uProjectJson.h"

#include <QJsonArray>
#include <string>

#include "business/project/uProjectInformation.h"
#include "common/components/persist/uIdentTable.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPersistentCollection.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/stream/uComponentStreamReader.h"

namespace {

void addProperties(TPersistentObject& Object, const QString& Prefix, const char* Skip,
                   QJsonObject& Out);

QJsonValue propertyValue(TPersistentObject& Object, const TPropertyDescriptor& P) {
  switch (P.Kind) {
    case TPropertyKind::pkInteger:
      // Integers and booleans as JSON numbers and booleans; enumerations as the ident name when
      // the table has one, otherwise the number.
      return P.GetOrdinal(Object);
    case TPropertyKind::pkBoolean:
      return P.GetBoolean(Object);
    case TPropertyKind::pkString:
      return P.GetString(Object);
    case TPropertyKind::pkIdentOrInteger:
    case TPropertyKind::pkEnumeration: {
      const std::int32_t v = P.GetOrdinal(Object);
      if (auto ident = P.Idents->IntToIdent(v)) return QString::fromStdString(*ident);
      return v;
    }
    case TPropertyKind::pkSet: {
      // Each table entry with value 0..31 whose bit is set adds its name; set bits without an
      // entry are dropped. Bits 0b101 with entries A = 0, B = 1, C = 2 give ["A", "C"].
      const auto bits = static_cast<std::uint32_t>(P.GetOrdinal(Object));
      QJsonArray names;
      for (const TIdentTable::TEntry& e : P.Idents->Entries())
        if (e.Value >= 0 && e.Value < 32 && (bits & (1u << e.Value)))
          names.append(QString::fromStdString(e.Name));
      return names;
    }
    default:
      // Any other kind gives null.
      return QJsonValue();
  }
}

void addProperties(TPersistentObject& Object, const QString& Prefix, const char* Skip,
                   QJsonObject& Out) {
  const TPropertyList list = Object.PublishedProperties();
  for (const TPropertyDescriptor& p : list.Properties()) {
    // Nested names join with '.': a Height inside Font inside Memo becomes "Memo.Font.Height".
    const QString name = Prefix + QString::fromStdString(p.Name);
    switch (p.Kind) {
      case TPropertyKind::pkObject:
      case TPropertyKind::pkSubComponent:
        if (TPersistentObject* nested = p.GetObject(Object))
          addProperties(*nested, name + '.', nullptr, Out);
        break;
      case TPropertyKind::pkCollection:
        // A collection gives its own properties as "Name.x" and its items as the array "Name".
        if (auto* c = static_cast<TPersistentCollection*>(p.GetObject(Object))) {
          addProperties(*c, name + '.', nullptr, Out);
          QJsonArray items;
          for (int i = 0; i < c->Count(); ++i) items.append(TProjectJson::Properties(c->Item(i)));
          Out.insert(name, items);
        }
        break;
      default:
        Out.insert(name, propertyValue(Object, p));
    }
  }
  for (const TCustomValue& v : list.CustomValues()) {
    // Skip leaves out one custom value by name; mediaJson uses it to show MediaObjectData under
    // "data" instead.
    if (Skip && v.Name == Skip) continue;
    // A value whose IsStored is false would not be in the file, so it is left out here too.
    if (v.IsStored && !v.IsStored(Object)) continue;
    TObjectWriter writer;
    if (v.Write) v.Write(Object, writer);
    const QJsonValue data = TProjectJson::DecodeData(writer.Data());
    // A custom value that writes nothing decodes to null and is not inserted.
    if (!data.isNull()) Out.insert(Prefix + QString::fromStdString(v.Name), data);
  }
}

// A generic reading of stream bytes, for data no descriptor describes.
class TDecoder {
 public:
  explicit TDecoder(const QByteArray& Data) : R(Data) {}

  QJsonValue value() {
    // PeekTag leaves the tag in the stream; each Read call below consumes it with its value.
    const TValueTag tag = R.PeekTag();
    switch (tag) {
      case TValueTag::vaInt8:
      case TValueTag::vaInt16:
      case TValueTag::vaInt32:
        return R.ReadInteger();
      case TValueTag::vaString:
      case TValueTag::vaLString:
      case TValueTag::vaWString:
      case TValueTag::vaUTF8String:
        return R.ReadString();
      case TValueTag::vaFalse:
      case TValueTag::vaTrue:
        return R.ReadBoolean();
      case TValueTag::vaIdent:
        return QString::fromStdString(R.ReadIdent());
      case TValueTag::vaNil:
        // A nil carries no value, so only its tag is consumed.
        R.ReadTag();
        return QJsonValue();
      case TValueTag::vaSet: {
        QJsonArray names;
        for (const std::string& n : R.ReadSet()) names.append(QString::fromStdString(n));
        return names;
      }
      case TValueTag::vaBinary:
        return QString::fromLatin1(R.ReadBinary().toBase64());
      case TValueTag::vaList: {
        TComponentStreamReader::TNesting nesting(R);
        // Consumes the list tag that PeekTag only looked at; items follow until the end-of-list
        // marker.
        R.ReadTag();
        QJsonArray items;
        while (!R.EndOfList()) items.append(value());
        R.ReadListEnd();
        return items;
      }
      case TValueTag::vaCollection: {
        TComponentStreamReader::TNesting nesting(R);
        R.ReadTag();
        QJsonArray items;
        while (!R.EndOfList()) {
          R.ReadItemBegin();
          items.append(properties());
        }
        R.ReadListEnd();
        return items;
      }
      default:
        // The error raised here ends the whole attempt in readAll.
        R.Fail("no generic reading for this value");
    }
  }

  QJsonObject properties() {
    QJsonObject out;
    while (!R.EndOfList()) {
      const QString name = QString::fromStdString(R.ReadName());
      // A custom value without data directly before the end of the list.
      out.insert(name, R.EndOfList() ? QJsonValue() : value());
    }
    R.ReadListEnd();
    return out;
  }

  // A component is its header, its property list, then child components up to the end-of-list
  // marker.
  QJsonValue component() {
    TComponentStreamReader::TNesting nesting(R);
    const TComponentStreamReader::TComponentHeader header = R.ReadComponentHeader();
    QJsonObject out;
    out.insert(QStringLiteral("class"), QString::fromStdString(header.ClassName));
    out.insert(QStringLiteral("properties"), properties());
    QJsonArray children;
    while (!R.EndOfList()) children.append(component());
    R.ReadListEnd();
    if (!children.isEmpty()) out.insert(QStringLiteral("children"), children);
    return out;
  }

  bool atEnd() const { return R.AtEnd(); }

 private:
  TComponentStreamReader R;
};

template <class F>
std::optional<QJsonArray> readAll(const QByteArray& Data, F Element) {
  try {
    TDecoder decoder(Data);
    QJsonArray items;
    while (!decoder.atEnd()) items.append(Element(decoder));
    return items;
  } catch (const EComponentStreamError&) {
    return std::nullopt;
  }
}

}  // namespace

QJsonValue TProjectJson::DecodeData(const QByteArray& Data) {
  // No bytes give null, which addProperties then omits.
  if (Data.isEmpty()) return QJsonValue();
  auto items = readAll(Data, [](TDecoder& d) { return d.value(); });
  // Component reading is tried only when reading plain values fails somewhere.
  if (!items) items = readAll(Data, [](TDecoder& d) { return d.component(); });
  if (!items) return QJsonObject{{QStringLiteral("bytes"), QString::fromLatin1(Data.toHex())}};
  // A single item stands alone: bytes holding one integer give that number, not a one-element
  // array.
  return items->size() == 1 ? items->at(0) : QJsonValue(*items);
}

QJsonObject TProjectJson::Properties(TPersistentObject& Object, const char* Skip) {
  QJsonObject out;
  addProperties(Object, QString(), Skip, out);
  return out;
}

namespace {

QJsonValue mediaJson(TMediaObject* Media) {
  // A missing media object gives null.
  if (!Media) return QJsonValue();
  QJsonObject out;
  out.insert(QStringLiteral("class"), QString::fromLatin1(Media->ClassName()));
  out.insert(QStringLiteral("properties"), TProjectJson::Properties(*Media, "MediaObjectData"));
  QJsonValue data;
  const TPropertyList list = Media->PublishedProperties();
  if (const TCustomValue* v = list.FindCustomValue("MediaObjectData")) {
    TObjectWriter writer;
    v->Write(*Media, writer);
    data = TProjectJson::DecodeData(writer.Data());
  }
  out.insert(QStringLiteral("data"), data);
  return out;
}

QJsonObject pageJson(TScenePage& Page) {
  QJsonObject out;
  out.insert(QStringLiteral("PageName"), Page.PageName);
  out.insert(QStringLiteral("Note"), Page.Note);
  out.insert(QStringLiteral("cursor"), TProjectJson::Properties(Page.PageMedia->FPageMedia_Cursor));
  TMediaObject* music = Page.PageMedia->FPageMedia_Sound.MediaObject_BackgroundMusic();
  out.insert(QStringLiteral("backgroundMusic"),
             music ? QJsonValue(TProjectJson::Properties(*music)) : QJsonValue());
  TMediaObject* board = Page.MediaObject_WhiteBoard.get();
  out.insert(QStringLiteral("whiteboard"),
             board ? QJsonValue(TProjectJson::Properties(*board)) : QJsonValue());
  QJsonArray media;
  TDesignedObjectList& list = *Page.FDesignedObjectList;
  for (int i = 0; i < list.Count(); ++i) media.append(mediaJson(list.Item(i).MediaObject.get()));
  out.insert(QStringLiteral("media"), media);
  QJsonArray views;
  TPageViewList& viewList = Page.PageView->FPageViewList;
  for (int v = 0; v < viewList.Count(); ++v) {
    TPageViewItem& view = viewList.Item(v);
    QJsonObject viewJson;
    viewJson.insert(QStringLiteral("PageViewName"), view.PageViewName);
    viewJson.insert(QStringLiteral("Note"), view.Note);
    QJsonArray items;
    for (int i = 0; i < view.PageViewMediaList.Count(); ++i)
      items.append(TProjectJson::Properties(view.PageViewMediaList.Item(i)));
    viewJson.insert(QStringLiteral("items"), items);
    views.append(viewJson);
  }
  out.insert(QStringLiteral("views"), views);
  return out;
}

}  // namespace

QJsonObject TProjectJson::Programme(TProjectInformation& Header, TScenePageManager& Pages) {
  QJsonObject out;
  out.insert(QStringLiteral("header"), Properties(Header));
  // The page index of the main music, as TScenePageManager reports it.
  out.insert(QStringLiteral("mainMusicPage"), Pages.MainMusicPageIndex());
  QJsonArray pages;
  for (int i = 0; i < Pages.ScenePageList().Count(); ++i)
    pages.append(pageJson(Pages.ScenePageList().Item(i)));
  out.insert(QStringLiteral("pages"), pages);
  return out;
}
