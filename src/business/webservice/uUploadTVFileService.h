#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "business/webservice/uServiceTypes.h"
#include "business/webservice/uServiceValue.h"
#include "platform/soap/uSoapClient.h"

class TSoapTransport;
class TVWebservice;

// The client of the upload service. An upload sends the file in 1 MiB
// pieces, then has the service move it into its store in 5 MiB parts, one
// call per part, and registers it in the channel. The file is read piece by
// piece under a shared lock, never whole.
class TUploadTVFileService {
 public:
  static constexpr std::int64_t kPieceBytes = 1048576;
  static constexpr std::int64_t kPartBytes = 5242880;
  // The service's positions are 32-bit.
  static constexpr std::int64_t kMostFileBytes = (std::int64_t(1) << 31) - 1;

  // What the next upload sends.
  struct TUploadParameters {
    QString UploadFilePath;
    int TVWidth = 0;
    int TVHeight = 0;
    int ChannelCategoryIndex = 0;
    QString ChannelSummary;
  };
  // Phase 1 or 2, and the percentage of that phase done.
  using TProgress = std::function<void(int Phase, int Percent)>;

  TUploadTVFileService(TSoapTransport& aTransport, TVWebservice& aUser);

  void SetBaseUrl(const QString& BaseUrl) { FClient.SetBaseUrl(BaseUrl); }
  // Ends every call under way soon, and every later upload (the program closes).
  void CancelCalls();
  // Ends the upload under way soon; the next upload starts afresh.
  void CancelUpload() { FUploadCancel = true; }

  // Why Path cannot be uploaded, in the user's words; empty when it can.
  static QString Refusal(const QString& Path);
  // The number of 5 MiB parts of a file of that size.
  static int PartCount(std::int64_t FileBytes);

  void SetUploadParameters(const TUploadParameters& Parameters);
  TUploadParameters UploadParameters() const;
  // The size of the file of the upload under way or last made.
  std::int64_t UploadFileCountSize() const { return FUploadFileCountSize; }

  // The whole upload of the parameters' file. Called on a worker thread.
  TServiceValue<bool> Upload(const TProgress& Progress);

  TServiceValue<bool> DeleteUploadTempFile();
  TServiceValue<float> GetAllowUploadSize();
  TServiceValue<TUploadSizeInfo> GetUploadSizeInfo();
  TServiceValue<bool> ClearUploadFile();
  TServiceValue<std::vector<TUploadFileInfo>> GetUploadFileList();
  TServiceValue<bool> SetUploadFileList(const std::vector<TUploadFileInfo>& List);

 private:
  TSoapResult call(const QString& Operation, const std::vector<TSoapNode>& Parameters);
  TSoapResult callAsUser(const QString& Operation, const std::vector<TSoapNode>& Parameters);

  TSoapClient FClient;
  TVWebservice& FUser;
  std::atomic<bool> FClosed{false};
  std::atomic<bool> FUploadCancel{false};
  std::atomic<std::int64_t> FUploadFileCountSize{0};
  mutable std::mutex FParametersLock;
  TUploadParameters FParameters;
};
