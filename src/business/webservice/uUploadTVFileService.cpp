/*
 * Client of the upload service. Refusal vets a local recording, and Upload sends it in two phases.
 * First InitUpload and UploadEC2 carry the file in pieces; then the service copies its copy into
 * the store part by part, collecting ETags for CompleteUploadFileToS3MultiPart.
 * SetUploadParameters must come before Upload, which takes one locked copy. Two cancel flags are
 * kept: FClosed stops every later call for good, while FUploadCancel is what the upload's own
 * calls watch and is cleared at each start. The remaining methods read and edit the account's list
 * of uploaded files.
 */
#include "business/webservice/uUploadTVFileService.h"

#include <QFileInfo>
#include <QThread>

#include "business/webservice/uServiceEndpoints.h"
#include "business/webservice/uVWebservice.h"
#include "platform/av/uRecordingFile.h"
#include "platform/files/uSharedReadFile.h"

namespace {

// Unparsable text gives 0.
float Megabytes(const QString& Text) { return Text.trimmed().toFloat(); }

TUploadFileInfo FileInfo(const TSoapNode& Node) {
  TUploadFileInfo info;
  info.ID = Node.ChildText(u"ID");
  info.FileIndex = Node.ChildInt(u"FileIndex");
  info.FileSize = Megabytes(Node.ChildText(u"FileSize"));
  info.CategoryTitle = Node.ChildText(u"CategoryTitle");
  info.ChannelSummary = Node.ChildText(u"ChannelSummary");
  info.UploadTime = Node.ChildText(u"UploadTime");
  return info;
}

}  // namespace

TUploadTVFileService::TUploadTVFileService(TSoapTransport& aTransport, TVWebservice& aUser)
    : FClient(aTransport, TServiceEndpoints::UploadTVFileService()), FUser(aUser) {}

void TUploadTVFileService::CancelCalls() {
  // Both are set so that a running upload stops and no later call, upload or not, begins.
  FClosed = true;
  FUploadCancel = true;
}

TSoapResult TUploadTVFileService::call(const QString& Operation,
                                       const std::vector<TSoapNode>& Parameters) {
  // Sends without identifying the user; Upload does that once itself before its sequence.
  return FClient.Call(Operation, Parameters, &FUploadCancel);
}

TSoapResult TUploadTVFileService::callAsUser(const QString& Operation,
                                             const std::vector<TSoapNode>& Parameters) {
  // Checked before ActionUser, so a closed service makes no request at all.
  if (FClosed) return TSoapResult::Failure(QStringLiteral("已取消"));
  if (TSoapResult who = FUser.ActionUser(); !who.Ok) return who;
  // Watches FClosed rather than FUploadCancel, so the reset at the start of an upload does not
  // touch these calls.
  return FClient.Call(Operation, Parameters, &FClosed);
}

QString TUploadTVFileService::Refusal(const QString& Path) {
  if (Path.trimmed().isEmpty()) return QStringLiteral("请选择上传的视频文件!");
  const QString inUse = QStringLiteral("不能上传正在使用中的视频，请重新选择视频文件!");
  // A file still being recorded and a file locked by another program get the same message.
  if (TRecordingFile::IsBeingRecorded(Path)) return inUse;
  TSharedReadFile file;
  switch (file.Open(Path)) {
    case TSharedReadFile::TState::Open:
      break;
    case TSharedReadFile::TState::InUse:
      return inUse;
    case TSharedReadFile::TState::Missing:
      return QStringLiteral("请选择上传的视频文件!");
    // Any other open state counts as unreadable.
    default:
      return QStringLiteral("视频文件无法读取,请重新选择视频文件!");
  }
  // An empty file is refused first, then one larger than kMostFileBytes.
  if (file.Size() <= 0) return QStringLiteral("视频文件是空的,请重新选择视频文件!");
  if (file.Size() > kMostFileBytes) return QStringLiteral("视频文件超过2G,不能上传!");
  return {};
}

int TUploadTVFileService::PartCount(std::int64_t FileBytes) {
  // Ceiling division: a file of 2 × kPartBytes + 1 bytes needs 3 parts, an exact multiple needs no
  // extra part, and 0 bytes gives 0.
  return int((FileBytes + kPartBytes - 1) / kPartBytes);
}

void TUploadTVFileService::SetUploadParameters(const TUploadParameters& Parameters) {
  std::lock_guard lock(FParametersLock);
  FParameters = Parameters;
}

TUploadTVFileService::TUploadParameters TUploadTVFileService::UploadParameters() const {
  std::lock_guard lock(FParametersLock);
  return FParameters;
}

TServiceValue<bool> TUploadTVFileService::Upload(const TProgress& Progress) {
  using TResult = TServiceValue<bool>;
  // A cancelled service returns here, so the reset below only starts a fresh upload.
  if (FClosed) return TResult::Failure(QStringLiteral("已取消"));
  FUploadCancel = false;
  const TUploadParameters p = UploadParameters();
  // Refusal's file closes when it returns; the open below is the one kept. If that open no longer
  // succeeds, Refusal runs again to put the new state into words.
  if (const QString why = Refusal(p.UploadFilePath); !why.isEmpty()) return TResult::Failure(why);
  // Held open, under its shared lock, for the whole upload: nothing can
  // start writing it meanwhile.
  TSharedReadFile file;
  if (file.Open(p.UploadFilePath) != TSharedReadFile::TState::Open)
    return TResult::Failure(Refusal(p.UploadFilePath));
  const std::int64_t size = file.Size();
  // The total is recorded in bytes. Refusal has already rejected empty files, so size is above 0
  // and the percentages below never divide by zero.
  FUploadFileCountSize = size;

  // Identification happens once for the whole sequence; the calls that follow go through call(),
  // which does not repeat it.
  if (TSoapResult who = FUser.ActionUser(); !who.Ok) return TResult::Failure(who);
  if (TSoapResult init = call(QStringLiteral("InitUpload"), {}); !init.Ok)
    return TResult::Failure(init);
  else if (init.Result.Text != QLatin1String("true"))
    return TResult::Failure(QStringLiteral("服务器拒绝了上传"));

  // Phase 1: the file in 1 MiB pieces. A piece that fails is never sent
  // again by itself (the service appends whatever arrives); the whole
  // upload starts again from InitUpload, which empties the service's copy.
  QByteArray piece;
  for (std::int64_t sent = 0; sent < size;) {
    // Every piece is kPieceBytes long except a shorter last one, and a short read fails the whole
    // upload.
    const std::int64_t length = std::min(kPieceBytes, size - sent);
    piece.resize(qsizetype(length));
    if (file.ReadAt(sent, piece.data(), length) != length)
      return TResult::Failure(QStringLiteral("读取视频文件失败"));
    const TSoapResult r =
        call(QStringLiteral("UploadEC2"),
             {TSoapNode(QStringLiteral("fs"), QString::fromLatin1(piece.toBase64())),
              TSoapNode(QStringLiteral("lWriteLength"), QString::number(length))});
    if (!r.Ok) return TResult::Failure(r);
    if (r.Result.Text != QLatin1String("true"))
      return TResult::Failure(QStringLiteral("服务器拒绝了上传的数据"));
    // The progress is reported before sent grows, so it is the share sent before this piece. With
    // 4 pieces it reads 0, 25, 50 and 75, never 100.
    if (Progress) Progress(1, int(sent * 100 / size));
    sent += length;
    QThread::yieldCurrentThread();
  }

  // Phase 2: the service moves its copy into the store, part by part.
  const TSoapResult init2 = call(QStringLiteral("InitUploadFileToS3MultiPart"), {});
  if (!init2.Ok) return TResult::Failure(init2);
  const QString requestId = init2.Result.Text;
  // The request id is the only handle phase 2 uses, so an empty one is treated as a refusal.
  if (requestId.isEmpty()) return TResult::Failure(QStringLiteral("服务器拒绝了上传"));
  const int parts = PartCount(size);
  std::vector<TPartETag> tags(static_cast<std::size_t>(parts));
  for (int number = 1; number <= parts; ++number) {
    // Parts are numbered from 1. For a file of 2 × kPartBytes + 10 bytes, part 3 starts at 2 ×
    // kPartBytes and is 10 bytes long.
    const std::int64_t position = std::int64_t(number - 1) * kPartBytes;
    const std::int64_t partSize = std::min(kPartBytes, size - position);
    const TSoapResult r =
        call(QStringLiteral("UploadFileToS3MultiPart"),
             {TSoapNode(QStringLiteral("RequestId"), requestId),
              TSoapNode::Int(QStringLiteral("PartNumber"), number),
              TSoapNode(QStringLiteral("filePosition"), QString::number(position)),
              TSoapNode(QStringLiteral("partSize"), QString::number(partSize))});
    if (!r.Ok) return TResult::Failure(r);
    const QString tag = r.Result.ChildText(u"ETag");
    // A part without an ETag ends the upload, and the tags already collected are dropped.
    if (tag.isEmpty()) return TResult::Failure(QStringLiteral("服务器没有保存上传的视频"));
    // Stored at number − 1, so the tags stay in part order for the completion.
    tags[std::size_t(number - 1)] = {number, tag};
    // Counted after each part, so this phase does reach 100; with 3 parts it reads 33, 66 and 100.
    if (Progress) Progress(2, number * 100 / parts);
  }
  std::vector<TSoapNode> tagNodes;
  for (const TPartETag& tag : tags)
    tagNodes.emplace_back(QStringLiteral("PartETag"),
                          std::vector<TSoapNode>{TSoapNode::Int(QStringLiteral("PartNumber"),
                                                                tag.PartNumber),
                                                 TSoapNode(QStringLiteral("ETag"), tag.ETag)});
  // Carries every tag plus the display parameters copied at the start in p, so a later
  // SetUploadParameters does not change this upload.
  const TSoapResult done =
      call(QStringLiteral("CompleteUploadFileToS3MultiPart"),
           {TSoapNode(QStringLiteral("RequestId"), requestId),
            TSoapNode(QStringLiteral("partETags"), std::move(tagNodes)),
            TSoapNode::Int(QStringLiteral("TVWidth"), p.TVWidth),
            TSoapNode::Int(QStringLiteral("TVHeight"), p.TVHeight),
            TSoapNode::Int(QStringLiteral("ChannelCategoryIndex"), p.ChannelCategoryIndex),
            TSoapNode(QStringLiteral("ChannelSummary"), p.ChannelSummary)});
  if (!done.Ok) return TResult::Failure(done);
  if (done.Result.Text != QLatin1String("true"))
    return TResult::Failure(QStringLiteral("服务器没有保存上传的视频"));
  return TResult::Success(true);
}

TServiceValue<bool> TUploadTVFileService::DeleteUploadTempFile() {
  // Also after a cancelled upload: this call is not cancelled with it.
  if (FClosed) return TServiceValue<bool>::Failure(QStringLiteral("已取消"));
  if (TSoapResult who = FUser.ActionUser(); !who.Ok) return TServiceValue<bool>::Failure(who);
  const TSoapResult r = FClient.Call(QStringLiteral("DeleteUploadTempFile"), {}, &FClosed);
  if (!r.Ok) return TServiceValue<bool>::Failure(r);
  return TServiceValue<bool>::Success(true);
}

TServiceValue<float> TUploadTVFileService::GetAllowUploadSize() {
  const TSoapResult r = callAsUser(QStringLiteral("GetAllowUploadSize"), {});
  if (!r.Ok) return TServiceValue<float>::Failure(r);
  return TServiceValue<float>::Success(Megabytes(r.Result.Text));
}

TServiceValue<TUploadSizeInfo> TUploadTVFileService::GetUploadSizeInfo() {
  const TSoapResult r = callAsUser(QStringLiteral("GetUploadSizeInfo"), {});
  if (!r.Ok) return TServiceValue<TUploadSizeInfo>::Failure(r);
  TUploadSizeInfo info;
  // The three totals are read as ints, and the two sizes as floats from text.
  info.TotalUploadFileSize = r.Result.ChildInt(u"TotalUploadFileSize");
  info.FreeUploadFileSize = r.Result.ChildInt(u"FreeUploadFileSize");
  info.PaymentUploadFileSize = r.Result.ChildInt(u"PaymentUploadFileSize");
  info.UploadFilesSize = Megabytes(r.Result.ChildText(u"UploadFilesSize"));
  info.AllowUploadSize = Megabytes(r.Result.ChildText(u"AllowUploadSize"));
  return TServiceValue<TUploadSizeInfo>::Success(info);
}

TServiceValue<bool> TUploadTVFileService::ClearUploadFile() {
  const TSoapResult r = callAsUser(QStringLiteral("ClearUploadFile"), {});
  if (!r.Ok) return TServiceValue<bool>::Failure(r);
  return TServiceValue<bool>::Success(r.Result.Text == QLatin1String("true"));
}

TServiceValue<std::vector<TUploadFileInfo>> TUploadTVFileService::GetUploadFileList() {
  using TResult = TServiceValue<std::vector<TUploadFileInfo>>;
  const TSoapResult r = callAsUser(QStringLiteral("GetUploadFileList"), {});
  if (!r.Ok) return TResult::Failure(r);
  std::vector<TUploadFileInfo> list;
  // A missing list node gives a successful empty list, and children not named UploadFileInfo are
  // skipped.
  if (const TSoapNode* items = r.Result.Child(u"uploadFileInfoList"))
    for (const TSoapNode& item : items->Children)
      if (item.Name == QLatin1String("UploadFileInfo")) list.push_back(FileInfo(item));
  return TResult::Success(std::move(list));
}

TServiceValue<bool> TUploadTVFileService::SetUploadFileList(
    const std::vector<TUploadFileInfo>& List) {
  std::vector<TSoapNode> items;
  for (const TUploadFileInfo& info : List)
    items.emplace_back(
        QStringLiteral("UploadFileInfo"),
        std::vector<TSoapNode>{
            TSoapNode(QStringLiteral("ID"), info.ID),
            TSoapNode::Int(QStringLiteral("FileIndex"), info.FileIndex),
            TSoapNode(QStringLiteral("FileSize"), QString::number(info.FileSize)),
            TSoapNode(QStringLiteral("CategoryTitle"), info.CategoryTitle),
            TSoapNode(QStringLiteral("ChannelSummary"), info.ChannelSummary),
            TSoapNode(QStringLiteral("UploadTime"), info.UploadTime)});
  const TSoapResult r = callAsUser(QStringLiteral("SetUploadFileList"),
                                   {TSoapNode(QStringLiteral("UploadFileList"), std::move(items))});
  if (!r.Ok) return TServiceValue<bool>::Failure(r);
  // As with ClearUploadFile, only the text "true" counts as accepted.
  return TServiceValue<bool>::Success(r.Result.Text == QLatin1String("true"));
}
