/*
 * Keeps each account's advertising schedule as one JSON document in an SQLite table and answers
 * the advertising operations from it. Seed takes a schedule document, or DefaultSchedule when the
 * document is empty, and prepares it for storage. It turns each period's offsets into absolute UTC
 * times on the service's shifted clock, paints each ad's back and item images as flat-coloured
 * PNGs under the folder, sorts the periods by start and then replaces the account's row. Run reads
 * that row back through load and builds SOAP element trees from it, computing image signatures as
 * MD5 digests of the files unless the document names one. Seed and load hold FLock while they use
 * the database handle.
 */
#include "uServiceAds.h"

#include <sqlite3.h>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

#include "uSqlStatement.h"

// A schedule document:
//   { "IfShowAD": true, "IfShowLogo": true, "ADHeight": 35,
//     "ADWidthList": [63, 143, 238, 370], "ADWidthItemCount": 4,
//     "PlayPauseTime": 2000, "DownloadADPeriod": 30,
//     "Periods": [ { "StartOffsetMinutes": -60, "EndOffsetMinutes": 60,
//                    (or "Start"/"End" as ISO date-times)
//                    "Ads": [ { "ADID": "a1", "ADShedIndex": 0,
//                               "Back": { "Path": "back.png", "Color": "#203040", "Width": 24 },
//                               "Items": [ { "Path": "w0.png", "Color": "#c02020" }, ... ] } ] } ]
//                               }
// Item i is the picture for the strip width ADWidthList[i]; its image is made
// that wide and ADHeight high. An image with "Make": false gets no file; one
// with "Signature" is announced with that digest instead of its file's.
// Offsets are minutes of the service's clock at the time of seeding.

namespace {

// Builds a leaf element carrying text; every scalar value in the answers goes out through it.
TSoapElement field(QString Name, QString Value) {
  TSoapElement e;
  e.Name = std::move(Name);
  e.Text = std::move(Value);
  return e;
}
// Builds an element with no text, used as a container that children are pushed onto.
TSoapElement node(QString Name) {
  TSoapElement e;
  e.Name = std::move(Name);
  return e;
}
// Answers spell booleans as the lowercase words, not as 1 or 0.
QString boolean(bool Value) {
  return Value ? QStringLiteral("true") : QStringLiteral("false");
}
// Converts to UTC before formatting, so stored period bounds and the answered clock share one
// zone.
QString dateTime(const QDateTime& Time) {
  return Time.toUTC().toString(Qt::ISODate);
}

// The Width key is only written when positive, so an item without it takes its strip width from
// Seed instead.
QJsonObject image(const QString& Path, const QString& Color, int Width = 0) {
  QJsonObject o{{"Path", Path}, {"Color", Color}};
  if (Width > 0) o.insert(QStringLiteral("Width"), Width);
  return o;
}

// One ad of the default schedule: item i is "w<i>.png" painted in Colors[i], and the back is
// "back.png", 24 pixels wide.
QJsonObject ad(const QString& ADID, int Index, const QStringList& Colors, const QString& Back) {
  QJsonArray items;
  for (int i = 0; i < Colors.size(); ++i)
    items.append(image(QStringLiteral("w%1.png").arg(i), Colors[i]));
  return {{"ADID", ADID},
          {"ADShedIndex", Index},
          {"Back", image(QStringLiteral("back.png"), Back, 24)},
          {"Items", items}};
}

}  // namespace

// On any failure FDb is closed and reset to nullptr and FError holds the reason; sqlite3_open can
// leave a handle even when it fails, hence the close.
TServiceAds::TServiceAds(const QString& Database, QString Folder, qint64 ClockOffsetSeconds)
    : FFolder(std::move(Folder)), FClockOffsetSeconds(ClockOffsetSeconds) {
  const QByteArray path = QFile::encodeName(Database);
  if (sqlite3_open(path.constData(), &FDb) != SQLITE_OK) {
    FError = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QStringLiteral("out of memory");
    sqlite3_close(FDb);
    FDb = nullptr;
    return;
  }
  // Waits up to 5000 ms for a lock held by another connection to the same file instead of failing
  // at once.
  sqlite3_busy_timeout(FDb, 5000);
  char* message = nullptr;
  // One row per user: the primary key is what lets Seed's INSERT OR REPLACE overwrite an earlier
  // schedule.
  if (sqlite3_exec(FDb,
                   "CREATE TABLE IF NOT EXISTS ad_schedules ("
                   " user_id TEXT PRIMARY KEY, schedule TEXT NOT NULL)",
                   nullptr, nullptr, &message) != SQLITE_OK) {
    FError = QString::fromUtf8(message ? message : "error");
    sqlite3_free(message);
    sqlite3_close(FDb);
    FDb = nullptr;
  }
}

TServiceAds::~TServiceAds() {
  if (FDb) sqlite3_close(FDb);
}

// The service's clock is real UTC plus the offset; with an offset of 3600 it runs one hour ahead,
// both for seeding offsets and for GetWebserviceTime.
QDateTime TServiceAds::Now() const {
  return QDateTime::currentDateTimeUtc().addSecs(FClockOffsetSeconds);
}

// Two periods: the current one runs from 24 hours before seeding to 24 hours after and has two
// ads, the next runs from 24 to 48 hours and has one. Each ad has four items, matching the four
// widths.
QJsonObject TServiceAds::DefaultSchedule() {
  const QJsonArray widths{63, 143, 238, 370};
  QJsonArray now{ad(QStringLiteral("spring"), 0, {"#c03030", "#c05030", "#c07030", "#d02828"},
                    QStringLiteral("#f0d060")),
                 ad(QStringLiteral("summer"), 1, {"#3050c0", "#3070c0", "#3090c0", "#2838d0"},
                    QStringLiteral("#60d0f0"))};
  QJsonArray later{ad(QStringLiteral("autumn"), 0, {"#30a040", "#30b050", "#30c060", "#28b038"},
                      QStringLiteral("#e0f0a0"))};
  return {{"IfShowAD", true},
          {"IfShowLogo", true},
          {"ADHeight", 35},
          {"ADWidthList", widths},
          {"ADWidthItemCount", widths.size()},
          {"PlayPauseTime", 2000},
          {"DownloadADPeriod", 30},
          {"Periods", QJsonArray{QJsonObject{{"StartOffsetMinutes", -24 * 60},
                                             {"EndOffsetMinutes", 24 * 60},
                                             {"Ads", now}},
                                 QJsonObject{{"StartOffsetMinutes", 24 * 60},
                                             {"EndOffsetMinutes", 48 * 60},
                                             {"Ads", later}}}}};
}

// Cleans the joined path and returns empty when it escapes the folder: ADID "a1" with Path
// "../../x.png" lands above root. An empty ADID and Path clean to root itself, which also lacks
// the trailing "/" and so gives empty.
QString TServiceAds::imageFile(const QString& ADID, const QString& Path) const {
  const QString root = QDir::cleanPath(QFileInfo(FFolder).absoluteFilePath());
  const QString file = QDir::cleanPath(root + QLatin1Char('/') + ADID + QLatin1Char('/') + Path);
  if (!file.startsWith(root + QLatin1Char('/'))) return {};
  return file;
}

// Uppercase hex MD5 of the file's bytes, read when the answer is built; empty when the path
// escapes or the file cannot be opened, for example an image seeded with "Make": false.
QString TServiceAds::signature(const QString& ADID, const QString& Path) const {
  const QString file = imageFile(ADID, Path);
  QFile f(file);
  if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash md5(QCryptographicHash::Md5);
  md5.addData(&f);
  return QString::fromLatin1(md5.result().toHex().toUpper());
}

// Returns false only for a bad size or a failed save, with FError set; skipped images (Make false,
// empty or escaping path) count as success.
bool TServiceAds::makeImage(const QString& ADID, const QJsonObject& Image, int Width, int Height) {
  if (!Image.value(QStringLiteral("Make")).toBool(true)) return true;
  const QString path = Image.value(QStringLiteral("Path")).toString();
  const QString file = imageFile(ADID, path);
  // An announced path that would leave the folder gets no file: the
  // service never writes outside its folder.
  if (file.isEmpty() || path.isEmpty()) return true;
  // The image's own Width overrides the strip width. Seed passes 0 for a back and for items beyond
  // ADWidthList, so those need their own Width or they fail the size check below.
  Width = Image.value(QStringLiteral("Width")).toInt(Width);
  if (Width <= 0 || Height <= 0 || Width > 4096 || Height > 1024) {
    FError = QStringLiteral("image %1/%2: bad size").arg(ADID, path);
    return false;
  }
  QImage picture(Width, Height, QImage::Format_RGB32);
  // A missing Color paints the image grey.
  picture.fill(QColor(Image.value(QStringLiteral("Color")).toString(QStringLiteral("#808080"))));
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (!picture.save(file, "PNG")) {
    FError = QStringLiteral("cannot write %1").arg(file);
    return false;
  }
  return true;
}

// An explicit ISO date-time under Name wins over the offset. Offsets are minutes and may be
// fractional: -90 gives 5400 seconds before Now(). With neither key the offset is 0, so the bound
// is Now().
QDateTime TServiceAds::absolute(const QJsonObject& Period, const char* Name,
                                const char* OffsetName) const {
  const QString text = Period.value(QLatin1String(Name)).toString();
  if (!text.isEmpty()) return QDateTime::fromString(text, Qt::ISODate).toUTC();
  return Now().addSecs(qint64(Period.value(QLatin1String(OffsetName)).toDouble() * 60));
}

// Stops at the first image that fails, before anything is stored; images already written by this
// call stay on disk.
bool TServiceAds::Seed(const QString& UserID, const QJsonObject& Document) {
  QJsonObject schedule = Document.isEmpty() ? DefaultSchedule() : Document;
  // A missing ADHeight reads as 0, which makes every image that is actually written fail the size
  // check.
  const int height = schedule.value(QStringLiteral("ADHeight")).toInt();
  const QJsonArray widths = schedule.value(QStringLiteral("ADWidthList")).toArray();
  QJsonArray periods;
  for (const QJsonValue& value : schedule.value(QStringLiteral("Periods")).toArray()) {
    QJsonObject period = value.toObject();
    // Start and End are overwritten with absolute strings, so the stored row no longer depends on
    // the clock at reading time; any offset keys stay but are not read again.
    period.insert(QStringLiteral("Start"),
                  dateTime(absolute(period, "Start", "StartOffsetMinutes")));
    period.insert(QStringLiteral("End"), dateTime(absolute(period, "End", "EndOffsetMinutes")));
    for (const QJsonValue& a : period.value(QStringLiteral("Ads")).toArray()) {
      const QJsonObject one = a.toObject();
      const QString id = one.value(QStringLiteral("ADID")).toString();
      if (one.contains(QStringLiteral("Back")) &&
          !makeImage(id, one.value(QStringLiteral("Back")).toObject(), 0, height))
        return false;
      const QJsonArray items = one.value(QStringLiteral("Items")).toArray();
      for (qsizetype i = 0; i < items.size(); ++i)
        if (!makeImage(id, items[i].toObject(), i < widths.size() ? widths[i].toInt() : 0, height))
          return false;
    }
    periods.append(period);
  }
  // The service answers its periods in the order of their start.
  std::vector<QJsonObject> ordered;
  for (const QJsonValue& p : periods) ordered.push_back(p.toObject());
  // A stable sort keeps periods with equal starts in document order; it compares the strings
  // written by dateTime above, parsed back.
  std::stable_sort(ordered.begin(), ordered.end(), [](const QJsonObject& a, const QJsonObject& b) {
    return QDateTime::fromString(a.value(QStringLiteral("Start")).toString(), Qt::ISODate) <
           QDateTime::fromString(b.value(QStringLiteral("Start")).toString(), Qt::ISODate);
  });
  QJsonArray sorted;
  for (const QJsonObject& p : ordered) sorted.append(p);
  schedule.insert(QStringLiteral("Periods"), sorted);

  // The lock covers only the database write; image files are written before it is taken.
  std::lock_guard lock(FLock);
  // Seeding an account again replaces its whole previous schedule.
  TStatement s(FDb, "INSERT OR REPLACE INTO ad_schedules (user_id, schedule) VALUES (?, ?)");
  if (!s.Ok()) {
    FError = QString::fromUtf8(sqlite3_errmsg(FDb));
    return false;
  }
  s.Bind(1, UserID);
  s.Bind(2, QString::fromUtf8(QJsonDocument(schedule).toJson(QJsonDocument::Compact)));
  if (s.Step() == SQLITE_DONE) return true;
  FError = QString::fromUtf8(sqlite3_errmsg(FDb));
  return false;
}

// Gives nullopt when the statement cannot be prepared or the user has no row; otherwise the stored
// compact JSON is parsed back into an object.
std::optional<QJsonObject> TServiceAds::load(const QString& UserID) {
  std::lock_guard lock(FLock);
  TStatement s(FDb, "SELECT schedule FROM ad_schedules WHERE user_id = ?");
  if (!s.Ok()) return std::nullopt;
  s.Bind(1, UserID);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return QJsonDocument::fromJson(s.Text(0).toUtf8()).object();
}

// Known is false only for an operation named here by none of the branches. GetWebserviceTime needs
// no account; without a user or a stored row the others answer from an empty object, so their
// fallback values apply.
TServiceAnswer TServiceAds::Run(const QString& Op, const std::optional<QString>& UserID) {
  if (Op == QLatin1String("GetWebserviceTime")) return {true, field({}, dateTime(Now()))};
  const QJsonObject s = UserID ? load(*UserID).value_or(QJsonObject{}) : QJsonObject{};
  if (Op == QLatin1String("GetUserADAccredit")) {
    TSoapElement r;
    r.Children.push_back(field("IfShowAD", boolean(s.value(u"IfShowAD").toBool())));
    // The logo shows by default, while advertising is off unless the schedule says otherwise.
    r.Children.push_back(field("IfShowLogo", boolean(s.value(u"IfShowLogo").toBool(true))));
    return {true, std::move(r)};
  }
  if (Op == QLatin1String("GetADParameter")) {
    TSoapElement r;
    // The base URL comes from FImageBaseUrl; clients join it with each ImagePath to fetch the
    // images.
    r.Children.push_back(field("ImageFolderPath", FImageBaseUrl));
    r.Children.push_back(field("ADHeight", QString::number(s.value(u"ADHeight").toInt())));
    TSoapElement widths = node("ADWidthList");
    const QJsonArray list = s.value(u"ADWidthList").toArray();
    for (const QJsonValue& w : list)
      widths.Children.push_back(field("int", QString::number(w.toInt())));
    r.Children.push_back(std::move(widths));
    // Falls back to the number of listed widths when the schedule gives no count.
    r.Children.push_back(field(
        "ADWidthItemCount", QString::number(s.value(u"ADWidthItemCount").toInt(int(list.size())))));
    // Counts ads over all periods, not items: the default schedule gives 2 + 1 = 3.
    int items = 0;
    for (const QJsonValue& p : s.value(u"Periods").toArray())
      items += int(p.toObject().value(u"Ads").toArray().size());
    r.Children.push_back(field("ADItemsCount", QString::number(items)));
    r.Children.push_back(
        field("PlayPauseTime", QString::number(s.value(u"PlayPauseTime").toInt(2000))));
    // These values are fixed and not read from the schedule.
    r.Children.push_back(field("DownloadADDataTime", "0"));
    r.Children.push_back(
        field("DownloadADPeriod", QString::number(s.value(u"DownloadADPeriod").toInt(30))));
    r.Children.push_back(field("IsUseArea", "false"));
    r.Children.push_back(field("IsAction", "true"));
    return {true, std::move(r)};
  }
  // Periods come out in stored order, which Seed sorted by start; TimePointList repeats each
  // period's start in that same order.
  if (Op == QLatin1String("GetADData")) {
    TSoapElement r;
    TSoapElement periods = node("PublishADPeriodOfTimeList");
    TSoapElement points = node("TimePointList");
    for (const QJsonValue& pv : s.value(u"Periods").toArray()) {
      const QJsonObject p = pv.toObject();
      TSoapElement period = node("PublishADPeriodOfTime");
      TSoapElement ads = node("PublishedADDataList");
      for (const QJsonValue& av : p.value(u"Ads").toArray()) {
        const QJsonObject a = av.toObject();
        const QString id = a.value(u"ADID").toString();
        TSoapElement data = node("PublishedADData");
        TSoapElement items = node("PublishedADItemList");
        int index = 0;
        for (const QJsonValue& iv : a.value(u"Items").toArray()) {
          const QJsonObject i = iv.toObject();
          const QString path = i.value(u"Path").toString();
          TSoapElement item = node("PublishedADItem");
          // The image ID joins the ad ID and the item's position, for example "spring-2".
          item.Children.push_back(field("ImageID", id + QLatin1Char('-') + QString::number(index)));
          item.Children.push_back(field("ImageIndex", QString::number(index)));
          item.Children.push_back(field("ImagePath", path));
          // A Signature given in the document wins; otherwise the file's digest is computed now,
          // so it is empty when no file exists.
          item.Children.push_back(
              field("ImageSignature", i.value(u"Signature").toString(signature(id, path))));
          items.Children.push_back(std::move(item));
          ++index;
        }
        data.Children.push_back(std::move(items));
        data.Children.push_back(field("ADID", id));
        data.Children.push_back(
            field("ADShedIndex", QString::number(a.value(u"ADShedIndex").toInt())));
        const QJsonObject back = a.value(u"Back").toObject();
        const QString backPath = back.value(u"Path").toString();
        data.Children.push_back(field("BackImagePath", backPath));
        // With no back path the signature is empty, unless the document gives one.
        data.Children.push_back(
            field("BackImageSignature",
                  back.value(u"Signature")
                      .toString(backPath.isEmpty() ? QString() : signature(id, backPath))));
        ads.Children.push_back(std::move(data));
      }
      period.Children.push_back(std::move(ads));
      period.Children.push_back(field("StartDateTime", p.value(u"Start").toString()));
      period.Children.push_back(field("EndDateTime", p.value(u"End").toString()));
      points.Children.push_back(field("dateTime", p.value(u"Start").toString()));
      periods.Children.push_back(std::move(period));
    }
    r.Children.push_back(std::move(periods));
    r.Children.push_back(std::move(points));
    return {true, std::move(r)};
  }
  return {false, std::nullopt};
}
