#include "business/webservice/uWebService.h"

#include "business/webservice/uServiceEndpoints.h"

TWebService::TWebService(const QString& WebAddress, TSoapTransport::TOptions Options)
    : FTransport(std::make_unique<TSoapTransport>(Options)),
      FVWebservice(std::make_unique<TVWebservice>(*FTransport)),
      FTVService(std::make_unique<TTVService>(*FTransport, *FVWebservice)),
      FUploadTVFileService(std::make_unique<TUploadTVFileService>(*FTransport, *FVWebservice)) {
  SetWebAddress(WebAddress);
}

TWebService::~TWebService() {
  CancelCalls();
  // The clients go in the order they were made, the transport last.
  FVWebservice.reset();
  FTVService.reset();
  FUploadTVFileService.reset();
}

void TWebService::SetWebAddress(const QString& WebAddress) {
  const QString base = TServiceEndpoints::BaseUrl(WebAddress);
  FVWebservice->SetBaseUrl(base);
  FTVService->SetBaseUrl(base);
  FUploadTVFileService->SetBaseUrl(base);
}

void TWebService::CancelCalls() {
  if (FVWebservice) FVWebservice->CancelCalls();
  if (FTVService) FTVService->CancelCalls();
  if (FUploadTVFileService) FUploadTVFileService->CancelCalls();
}
