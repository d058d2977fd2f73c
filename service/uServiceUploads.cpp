/*
 * Runs the upload service. The client first fills a temporary file for its account with base64
 * pieces (InitUpload, UploadEC2). It then opens a request, copies byte ranges of that file into
 * numbered part files that each carry an MD5 tag, and completes the request. Completion checks the
 * tags and ranges and joins the parts into one video file, which is recorded in the store. Each
 * account's files sit in a folder named from a hash of its user id. FRequests maps request ids to
 * their owner and parts. All of this runs under FLock, taken once in Run. The quota counts the
 * stored videos plus the temporary file.
 */
#include "uServiceUploads.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>
#include <set>

namespace {

// 1 << 20 is 1048576 bytes.
constexpr qint64 kMiB = 1 << 20;
// What one call may carry or move: the client sends 1 MiB pieces and
// moves 5 MiB parts; anything far beyond is no client of ours.
constexpr qint64 kMostPieceBytes = 8 * kMiB;
constexpr qint64 kMostPartBytes = 64 * kMiB;

TSoapElement text(QString Value) { return TSoapElement::OfText(std::move(Value)); }
TSoapElement field(QString Name, QString Value) {
  return TSoapElement::Field(std::move(Name), std::move(Value));
}
TServiceAnswer boolean(bool Value) { return {true, TSoapElement::OfBool(Value)}; }
// Four decimals of MiB, so 1572864 bytes gives "1.5000".
QString megabytes(qint64 Bytes) { return QString::number(double(Bytes) / kMiB, 'f', 4); }

// Same form as a login id: 16 hex characters, zero-padded.
QString newID() {
  return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

// MD5 of Size bytes of File from Position, read in pieces.
bool md5Of(QFile& File, qint64 Position, qint64 Size, QByteArray& Hex, QByteArray* Copy = nullptr) {
  // Reads at most 1 MiB at a time. It fails when the seek fails or the file ends before Size
  // bytes. Copy, when given, receives every byte read, so a single pass both hashes and copies. A
  // Size of 0 gives the hash of empty input.
  if (!File.seek(Position)) return false;
  QCryptographicHash hash(QCryptographicHash::Md5);
  for (qint64 left = Size; left > 0;) {
    const QByteArray piece = File.read(std::min<qint64>(left, kMiB));
    if (piece.isEmpty()) return false;
    hash.addData(piece);
    if (Copy) Copy->append(piece);
    left -= piece.size();
  }
  Hex = hash.result().toHex();
  return true;
}

// Ok is false for empty or non-numeric text, and the value is then 0.
qint64 number(const TSoapElement& In, const QString& Name, bool& Ok) {
  return In.Value(Name).toLongLong(&Ok);
}

}  // namespace

TServiceUploads::TServiceUploads(TServiceStore& aStore, QString aFolder, qint64 aQuotaBytes)
    : FStore(aStore), FFolder(std::move(aFolder)), FQuotaBytes(aQuotaBytes) {}

// The first 32 hex characters of the user id's SHA-256, so every user id gives a fixed-length
// folder name made only of hex digits.
QString TServiceUploads::accountFolder(const QString& UserID) const {
  const QString name = QString::fromLatin1(
      QCryptographicHash::hash(UserID.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
  return FFolder + QLatin1Char('/') + name;
}
QString TServiceUploads::temporaryFile(const QString& UserID) const {
  return accountFolder(UserID) + QStringLiteral("/upload.tmp");
}
QString TServiceUploads::partFile(const QString& UserID, const QString& RequestID,
                                  int Number) const {
  // Request id "00ab" and part 3 give "<account folder>/00ab.3.part".
  return accountFolder(UserID) + QStringLiteral("/%1.%2.part").arg(RequestID).arg(Number);
}
QString TServiceUploads::videoFile(const QString& UserID, const QString& VideoID) const {
  return accountFolder(UserID) + QStringLiteral("/%1.wmv").arg(VideoID);
}

// Counts only videos recorded in the store, not the temporary file.
qint64 TServiceUploads::usedBytes(const QString& UserID) {
  qint64 used = 0;
  for (const TServiceStore::TVideo& v : FStore.Videos(UserID)) used += v.SizeBytes;
  return used;
}

// Drops every request of this user and deletes their part files. InitUpload and
// InitUploadFileToS3MultiPart both call this first, so a new upload or request ends any earlier
// one.
void TServiceUploads::forgetRequests(const QString& UserID) {
  for (auto it = FRequests.begin(); it != FRequests.end();) {
    if (it->second.UserID != UserID) {
      ++it;
      continue;
    }
    for (const auto& [number, part] : it->second.Parts)
      QFile::remove(partFile(UserID, it->first, number));
    it = FRequests.erase(it);
  }
}

TServiceAnswer TServiceUploads::Run(const QString& Op, const TSoapElement& In,
                                    const std::optional<TServiceStore::TAccount>& Account) {
  // One lock covers the whole call, so the operations of all users run one at a time.
  std::lock_guard lock(FLock);
  const QString user = Account ? Account->UserID : QString();
  const bool known = Account.has_value();
  if (Op == QLatin1String("InitUpload")) {
    if (!known) return boolean(false);
    forgetRequests(user);
    QDir().mkpath(accountFolder(user));
    QFile temp(temporaryFile(user));
    // Truncates or makes the temporary file and answers whether it could be opened for writing.
    return boolean(temp.open(QIODevice::WriteOnly | QIODevice::Truncate));
  }
  if (Op == QLatin1String("UploadEC2")) return known ? appendPiece(In, user) : boolean(false);
  if (Op == QLatin1String("InitUploadFileToS3MultiPart")) {
    // A missing file has size 0, so a request needs InitUpload and at least one piece first, or it
    // gets an empty id.
    if (!known || QFileInfo(temporaryFile(user)).size() <= 0) return {true, text(QString())};
    forgetRequests(user);
    const QString id = newID();
    FRequests[id].UserID = user;
    return {true, text(id)};
  }
  if (Op == QLatin1String("UploadFileToS3MultiPart"))
    return known ? copyPart(In, user) : TServiceAnswer{true, std::nullopt};
  if (Op == QLatin1String("CompleteUploadFileToS3MultiPart"))
    return known ? complete(In, user) : boolean(false);
  if (Op == QLatin1String("DeleteUploadTempFile")) {
    if (known) {
      forgetRequests(user);
      QFile::remove(temporaryFile(user));
    }
    return {true, std::nullopt};
  }
  const qint64 used = known ? usedBytes(user) : 0;
  // Never negative: with a quota of 100 MiB and 120 MiB used, allowed is 0.
  const qint64 allowed = known ? std::max<qint64>(0, FQuotaBytes - used) : 0;
  if (Op == QLatin1String("GetAllowUploadSize")) return {true, text(megabytes(allowed))};
  if (Op == QLatin1String("GetUploadSizeInfo")) {
    TSoapElement info;
    // Whole MiB, rounded down by integer division. Total and Free are both the quota.
    const QString total = QString::number(known ? FQuotaBytes / kMiB : 0);
    info.Children.push_back(field("TotalUploadFileSize", total));
    info.Children.push_back(field("FreeUploadFileSize", total));
    info.Children.push_back(field("PaymentUploadFileSize", "0"));
    info.Children.push_back(field("UploadFilesSize", megabytes(used)));
    info.Children.push_back(field("AllowUploadSize", megabytes(allowed)));
    return {true, std::move(info)};
  }
  if (Op == QLatin1String("ClearUploadFile")) return known ? clear(user) : boolean(false);
  // Without an account, user is empty and the answer is an empty list, not false.
  if (Op == QLatin1String("GetUploadFileList")) return fileList(user);
  if (Op == QLatin1String("SetUploadFileList"))
    return known ? setFileList(In, user) : boolean(false);
  return {false, std::nullopt};
}

TServiceAnswer TServiceUploads::appendPiece(const TSoapElement& In, const QString& UserID) {
  bool ok = false;
  const qint64 length = number(In, QStringLiteral("lWriteLength"), ok);
  // The length must be from 1 byte to 8 MiB, the base64 must decode strictly, and the decoded size
  // must equal the length.
  if (!ok || length <= 0 || length > kMostPieceBytes) return boolean(false);
  const auto decoded = QByteArray::fromBase64Encoding(In.Value(QStringLiteral("fs")).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != length) return boolean(false);
  QFile temp(temporaryFile(UserID));
  // Only after InitUpload, which makes the file.
  if (!temp.exists() || !temp.open(QIODevice::Append)) return boolean(false);
  // A quota of 100 MiB with 99 MiB stored and 0.5 MiB already in the temporary file refuses a 1
  // MiB piece.
  if (usedBytes(UserID) + temp.size() + length > FQuotaBytes) return boolean(false);
  return boolean(temp.write(decoded.decoded) == length && temp.flush());
}

TServiceAnswer TServiceUploads::copyPart(const TSoapElement& In, const QString& UserID) {
  const TServiceAnswer none{true, std::nullopt};
  const QString id = In.Value(QStringLiteral("RequestId"));
  const auto request = FRequests.find(id);
  // An unknown request, or one owned by another user, gets no element.
  if (request == FRequests.end() || request->second.UserID != UserID) return none;
  bool okNumber = false, okPosition = false, okSize = false;
  const qint64 partNumber = number(In, QStringLiteral("PartNumber"), okNumber);
  const qint64 position = number(In, QStringLiteral("filePosition"), okPosition);
  const qint64 size = number(In, QStringLiteral("partSize"), okSize);
  // The part number must be 1 to 10000 and the size 1 byte to 64 MiB, and the whole range must
  // then lie inside the temporary file.
  if (!okNumber || !okPosition || !okSize || partNumber < 1 || partNumber > 10000 ||
      position < 0 || size <= 0 || size > kMostPartBytes)
    return none;
  QFile temp(temporaryFile(UserID));
  if (!temp.open(QIODevice::ReadOnly) || position + size > temp.size()) return none;
  QByteArray bytes, tag;
  if (!md5Of(temp, position, size, tag, &bytes)) return none;
  QFile part(partFile(UserID, id, int(partNumber)));
  if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) || part.write(bytes) != size)
    return none;
  // Sending the same part number again truncates its file and replaces its record.
  request->second.Parts[int(partNumber)] = {position, size, QString::fromLatin1(tag)};
  TSoapElement answer;
  answer.Children.push_back(field("PartNumber", QString::number(partNumber)));
  answer.Children.push_back(field("ETag", QString::fromLatin1(tag)));
  return {true, std::move(answer)};
}

TServiceAnswer TServiceUploads::complete(const TSoapElement& In, const QString& UserID) {
  const QString id = In.Value(QStringLiteral("RequestId"));
  const auto request = FRequests.find(id);
  if (request == FRequests.end() || request->second.UserID != UserID) return boolean(false);
  const TSoapElement* tags = In.Find(QStringLiteral("partETags"));
  const std::map<int, TPart>& parts = request->second.Parts;
  // The count of tags must equal the count of recorded parts, and there must be at least one.
  if (!tags || tags->Children.size() != parts.size() || parts.empty()) return boolean(false);
  // The tags name every part once, in order, and the parts cover the
  // temporary file from its start to its end without a gap or an overlap.
  qint64 covered = 0;
  int expected = 1;
  // Parts 1 at 0 with 5 MiB and 2 at 5 MiB with 3 MiB cover 8 MiB, which must then equal the
  // temporary file's size.
  for (const TSoapElement& tag : tags->Children) {
    const auto part = parts.find(tag.Value(QStringLiteral("PartNumber")).toInt());
    if (part == parts.end() || part->first != expected++ ||
        part->second.ETag != tag.Value(QStringLiteral("ETag")) ||
        part->second.Position != covered)
      return boolean(false);
    covered += part->second.Size;
  }
  QFile temp(temporaryFile(UserID));
  QByteArray wholeTag;
  // The MD5 of the whole temporary file, compared below with the joined parts.
  if (!temp.open(QIODevice::ReadOnly) || temp.size() != covered ||
      !md5Of(temp, 0, covered, wholeTag))
    return boolean(false);

  const QString videoID = newID();
  // QSaveFile writes aside and replaces the target only on commit, so each early return leaves no
  // partial video.
  QSaveFile video(videoFile(UserID, videoID));
  if (!video.open(QIODevice::WriteOnly)) return boolean(false);
  QCryptographicHash assembled(QCryptographicHash::Md5);
  // The map runs in ascending number, which the check above proved is 1..n. Each part file is read
  // again and its tag checked again, so a part file changed since copyPart fails.
  for (const auto& [number, part] : parts) {
    QFile piece(partFile(UserID, id, number));
    QByteArray pieceTag;
    QByteArray bytes;
    if (!piece.open(QIODevice::ReadOnly) || piece.size() != part.Size ||
        !md5Of(piece, 0, part.Size, pieceTag, &bytes) || QString::fromLatin1(pieceTag) != part.ETag ||
        video.write(bytes) != part.Size)
      return boolean(false);
    assembled.addData(bytes);
  }
  if (assembled.result().toHex() != wholeTag || !video.commit()) return boolean(false);

  int highest = 0;
  // The new video gets the next index after the highest, so it lists first; when there are no
  // videos it gets 1.
  for (const TServiceStore::TVideo& v : FStore.Videos(UserID)) highest = std::max(highest, v.FileIndex);
  TServiceStore::TVideo row;
  row.ID = videoID;
  row.UserID = UserID;
  row.FileIndex = highest + 1;
  row.SizeBytes = covered;
  // Holds the category to 0..4, the five category names; text that is not a number gives 0.
  row.Category = std::clamp(In.Value(QStringLiteral("ChannelCategoryIndex")).toInt(), 0,
                            int(TServiceStore::Categories().size()) - 1);
  row.Summary = In.Value(QStringLiteral("ChannelSummary")).left(200);
  row.UploadTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  row.Width = In.Value(QStringLiteral("TVWidth")).toInt();
  row.Height = In.Value(QStringLiteral("TVHeight")).toInt();
  // Removing the file when the row fails leaves no video file without a row.
  if (!FStore.AddVideo(row)) {
    QFile::remove(videoFile(UserID, videoID));
    return boolean(false);
  }
  // The parts and the temporary file go only after the video is recorded; the file is closed
  // before it is removed.
  forgetRequests(UserID);
  temp.close();
  QFile::remove(temporaryFile(UserID));
  return boolean(true);
}

TServiceAnswer TServiceUploads::fileList(const QString& UserID) {
  TSoapElement list = field("uploadFileInfoList", QString());
  const QStringList categories = TServiceStore::Categories();
  if (!UserID.isEmpty())
    for (const TServiceStore::TVideo& v : FStore.Videos(UserID)) {
      TSoapElement info = field("UploadFileInfo", QString());
      info.Children.push_back(field("ID", v.ID));
      info.Children.push_back(field("FileIndex", QString::number(v.FileIndex)));
      info.Children.push_back(field("FileSize", megabytes(v.SizeBytes)));
      info.Children.push_back(field("CategoryTitle", categories.value(v.Category)));
      info.Children.push_back(field("ChannelSummary", v.Summary));
      info.Children.push_back(field("UploadTime", v.UploadTime));
      list.Children.push_back(std::move(info));
    }
  TSoapElement answer;
  answer.Children.push_back(std::move(list));
  return {true, std::move(answer)};
}

// The list names the whole set the account keeps: listed videos take their new index and summary,
// and every unlisted one is deleted with its file.
TServiceAnswer TServiceUploads::setFileList(const TSoapElement& In, const QString& UserID) {
  const TSoapElement* list = In.Find(QStringLiteral("UploadFileList"));
  if (!list) return boolean(false);
  std::map<QString, TServiceStore::TVideo> own;
  for (TServiceStore::TVideo& v : FStore.Videos(UserID)) own[v.ID] = std::move(v);
  // Check all before changing any: a list naming a video that is not the
  // account's changes nothing.
  std::set<QString> kept;
  // A foreign or repeated id fails the call before anything changes.
  for (const TSoapElement& info : list->Children)
    if (!own.count(info.Value(QStringLiteral("ID"))) ||
        !kept.insert(info.Value(QStringLiteral("ID"))).second)
      return boolean(false);
  bool ok = true;
  for (const TSoapElement& info : list->Children) {
    TServiceStore::TVideo& v = own[info.Value(QStringLiteral("ID"))];
    v.FileIndex = info.Value(QStringLiteral("FileIndex")).toInt();
    v.Summary = info.Value(QStringLiteral("ChannelSummary")).left(200);
    // Because ok comes last, every update still runs after one fails, and the answer is false if
    // any failed.
    ok = FStore.UpdateVideo(v) && ok;
  }
  for (const auto& [videoID, v] : own)
    if (!kept.count(videoID)) {
      ok = FStore.DeleteVideo(videoID) && ok;
      QFile::remove(videoFile(UserID, videoID));
    }
  return boolean(ok);
}

// Deletes every video row and its file; a failed row delete makes the answer false but does not
// stop the rest.
TServiceAnswer TServiceUploads::clear(const QString& UserID) {
  bool ok = true;
  for (const TServiceStore::TVideo& v : FStore.Videos(UserID)) {
    ok = FStore.DeleteVideo(v.ID) && ok;
    QFile::remove(videoFile(UserID, v.ID));
  }
  return boolean(ok);
}
