#pragma once

#include <memory>

#include "business/webservice/uADManagement.h"
#include "business/webservice/uTVService.h"
#include "business/webservice/uUploadTVFileService.h"
#include "business/webservice/uVWebservice.h"
#include "platform/soap/uSoapTransport.h"

// The root of the service clients: one transport (one cookie jar) for all
// of them, made before the login and kept until the program ends.
class TWebService {
 public:
  // AdCacheFolder: where advertising images are cached and kept; empty: the
  // program's cache folder, emptied when the program ends.
  explicit TWebService(const QString& WebAddress,
                       TSoapTransport::TOptions Options = TSoapTransport::TOptions{},
                       const QString& AdCacheFolder = QString());
  ~TWebService();

  // Another service address (the options form).
  void SetWebAddress(const QString& WebAddress);
  // Ends every call under way soon; used when the program closes.
  void CancelCalls();

  TSoapTransport& Transport() { return *FTransport; }
  TVWebservice& VWebservice() { return *FVWebservice; }
  TADManagement& ADManagement() { return *FADManagement; }
  TTVService& TVService() { return *FTVService; }
  TUploadTVFileService& UploadTVFileService() { return *FUploadTVFileService; }

 private:
  std::unique_ptr<TSoapTransport> FTransport;
  std::unique_ptr<TVWebservice> FVWebservice;
  std::unique_ptr<TADManagement> FADManagement;
  std::unique_ptr<TTVService> FTVService;
  std::unique_ptr<TUploadTVFileService> FUploadTVFileService;
};
