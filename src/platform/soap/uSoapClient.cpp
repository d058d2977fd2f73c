/*
 * Posts one SOAP envelope through the shared transport to the base address plus endpoint path, and
 * folds every outcome into a TSoapResult. Failures are checked in this order: transport, SOAP
 * fault, HTTP status, then an unreadable answer.
 */
#include "platform/soap/uSoapClient.h"

#include "platform/soap/uSoapEnvelope.h"
#include "platform/soap/uSoapTransport.h"

TSoapClient::TSoapClient(TSoapTransport& aTransport, QString aEndpointPath)
    : FTransport(aTransport), FEndpointPath(std::move(aEndpointPath)) {}

QString TSoapClient::Url() const {
  QString base = FBaseUrl.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + FEndpointPath;
}

TSoapResult TSoapClient::Call(const QString& Operation, const std::vector<TSoapNode>& Parameters,
                              const std::atomic<bool>* Cancel) const {
  const TSoapTransport::TReply reply = FTransport.Post(
      Url(), TSoapEnvelope::Action(Operation), TSoapEnvelope::Request(Operation, Parameters),
      Cancel);
  if (!reply.Done) return TSoapResult::Failure(reply.Error);
  const TSoapEnvelope::TAnswer answer = TSoapEnvelope::Parse(reply.Body);
  // The fault is checked before the status because SOAP 1.1 sends faults with status 500, and the
  // fault text tells the user more than the code does.
  if (answer.IsFault)
    return TSoapResult::Failure(QStringLiteral("服务器错误: %1").arg(answer.Fault));
  if (reply.Status < 200 || reply.Status >= 300)
    return TSoapResult::Failure(QStringLiteral("服务器错误 (HTTP %1)").arg(reply.Status));
  if (!answer.Ok) return TSoapResult::Failure(QStringLiteral("服务器的回答无法识别"));
  TSoapResult result;
  result.Ok = true;
  const QString resultName = Operation + QStringLiteral("Result");
  // Operation "GetList" takes the child "GetListResult" of the response element.
  if (const TSoapNode* node = answer.Response.Child(resultName)) result.Result = *node;
  else result.Result.Name = resultName;  // an empty answer: an empty result
  return result;
}
