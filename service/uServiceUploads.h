#pragma once

#include <QString>
#include <map>
#include <mutex>
#include <optional>

#include "uServiceStore.h"
#include "uSoapMessage.h"

// The upload service. Phase one appends the pieces a client sends to the
// account's temporary file; phase two copies that file into parts the
// client names by position and size, each answered with its MD5; the end
// checks every part against its tag and against the temporary file's MD5,
// assembles the video and lists it in the channel.
//
// Files live under Folder, one folder per account named by a hash of the
// account (an account's name never becomes a path).
class TServiceUploads {
 public:
  TServiceUploads(TServiceStore& aStore, QString aFolder, qint64 aQuotaBytes);

  TServiceAnswer Run(const QString& Op, const TSoapElement& In,
                     const std::optional<TServiceStore::TAccount>& Account);

 private:
  struct TPart {
    qint64 Position = 0;
    qint64 Size = 0;
    QString ETag;
  };
  struct TRequest {
    QString UserID;
    std::map<int, TPart> Parts;
  };

  QString accountFolder(const QString& UserID) const;
  QString temporaryFile(const QString& UserID) const;
  QString partFile(const QString& UserID, const QString& RequestID, int Number) const;
  QString videoFile(const QString& UserID, const QString& VideoID) const;
  qint64 usedBytes(const QString& UserID);
  void forgetRequests(const QString& UserID);

  TServiceAnswer appendPiece(const TSoapElement& In, const QString& UserID);
  TServiceAnswer copyPart(const TSoapElement& In, const QString& UserID);
  TServiceAnswer complete(const TSoapElement& In, const QString& UserID);
  TServiceAnswer fileList(const QString& UserID);
  TServiceAnswer setFileList(const TSoapElement& In, const QString& UserID);
  TServiceAnswer clear(const QString& UserID);

  TServiceStore& FStore;
  QString FFolder;
  qint64 FQuotaBytes;
  // One upload step at a time: steps of one account must not interleave,
  // and the service is small.
  std::mutex FLock;
  std::map<QString, TRequest> FRequests;  // request id -> its parts
};
