#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ReferenceService.h"
#include "UploadFixtures.h"
#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"

// A test against a reference service of its own, with a client logged in
// to it as the test's account; the calls of the login are forgotten.
class TServiceTest : public ::testing::Test {
 protected:
  // Extra: the service's own arguments (--fault OP=KIND, --quota-mb N).
  void Start(const QStringList& Extra = {}) {
    Service = std::make_unique<TReferenceService>(Extra);
    ASSERT_TRUE(Service->Start()) << Service->Error().toStdString();
    Web = std::make_unique<TWebService>(Service->Url());
    const TUserLogin::TOutcome login =
        TUserLogin::Run(*Web, kUploadUser, kUploadPassword, QStringLiteral("1.2.5"));
    ASSERT_TRUE(login.Succeed) << login.Hint.toStdString();
    Service->ClearCalls();
  }
  TUploadTVFileService& Client() { return Web->UploadTVFileService(); }

  std::unique_ptr<TReferenceService> Service;
  std::unique_ptr<TWebService> Web;
};
