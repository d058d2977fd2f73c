/*
 * Owns the one transport and the four service clients built on it. It passes address changes and
 * cancellation on to every client.
 */
#include "business/webservice/uWebService.h"

#include "business/webservice/uServiceEndpoints.h"
#include "platform/paths/uAppPaths.h"

TWebService::TWebService(const QString& WebAddress, TSoapTransport::TOptions Options,
                         const QString& AdCacheFolder)
    : FTransport(std::make_unique<TSoapTransport>(Options)),
      FVWebservice(std::make_unique<TVWebservice>(*FTransport)),
      FADManagement(std::make_unique<TADManagement>(
          *FTransport, *FVWebservice, *this,
          AdCacheFolder.isEmpty() ? AppPaths::CacheDir() + QStringLiteral("/ADPic") : AdCacheFolder,
          AdCacheFolder.isEmpty())),
      FTVService(std::make_unique<TTVService>(*FTransport, *FVWebservice)),
      FUploadTVFileService(std::make_unique<TUploadTVFileService>(*FTransport, *FVWebservice)) {
  SetWebAddress(WebAddress);
}

TWebService::~TWebService() {
  // Cancelling first lets calls under way end soon, before the clients that run them are
  // destroyed.
  CancelCalls();
  // The clients go in the order they were made, the transport last; but the
  // advertising's threads still call the user service until they are
  // joined, so they go first.
  FADManagement.reset();
  FVWebservice.reset();
  FTVService.reset();
  FUploadTVFileService.reset();
}

void TWebService::SetWebAddress(const QString& WebAddress) {
  const QString base = TServiceEndpoints::BaseUrl(WebAddress);
  FVWebservice->SetBaseUrl(base);
  FADManagement->SetBaseUrl(base);
  FTVService->SetBaseUrl(base);
  FUploadTVFileService->SetBaseUrl(base);
}

void TWebService::CancelCalls() {
  if (FVWebservice) FVWebservice->CancelCalls();
  if (FADManagement) FADManagement->CancelCalls();
  if (FTVService) FTVService->CancelCalls();
  if (FUploadTVFileService) FUploadTVFileService->CancelCalls();
}
