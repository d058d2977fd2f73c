/*
 * Runs the "record" choice against the service. SubjectRefusal vets a published subject and
 * CheckPort probes reachability with TCheckPort. Register first asks about a repeat login, then
 * picks the local or publishing address list, registers it, and finally sets the playing state and
 * the channel info. Failures come back in TOutcome rather than stopping the run.
 */
#include "business/webservice/uTVPlaySetting.h"

#include "business/show/live/uCheckPort.h"
#include "business/webservice/uUploadText.h"
#include "business/webservice/uWebService.h"

QString TTVPlaySetting::SubjectRefusal(const QString& Summary) {
  // The length is counted in bytes by TUploadText::AnsiBytes, not in characters, and it is checked
  // before blankness.
  if (TUploadText::AnsiBytes(Summary) > 50) return QStringLiteral("主题内容的长度不能超过50个字符!");
  if (Summary.trimmed().isEmpty()) return QStringLiteral("请输入视频的主题内容!");
  return {};
}

bool TTVPlaySetting::CheckPort(const QString& Host, int Port) {
  TCheckPort check;
  check.IP = Host;
  check.Port = Port;
  return check.Check();
}

TTVPlaySetting::TOutcome TTVPlaySetting::Register(TWebService& Web, const TChoice& Choice,
                                                  const TPortCheck& PortCheck) {
  TOutcome outcome;
  // Asked here, on the worker, so that the answer is in before the start;
  // an unanswered question is no repeat login.
  if (const TServiceValue<bool> repeat = Web.VWebservice().IfRepeatLogin(); repeat.Ok && repeat.Value) {
    outcome.RepeatLogin = true;
    return outcome;
  }
  TTVAddress& address = Web.TVService().TVAddress();
  TTVAddressData list;
  if (Choice.Publish) {
    const QString own = Choice.ChangedHostAddress.trimmed();
    // An address of the user's own is trusted: they know their router.
    const bool trusted = !own.isEmpty() && own != address.DefaultInternetAddress();
    // With no address of the user's own, or one equal to the default, publishing needs a PortCheck
    // that exists and returns true; a null PortCheck refuses.
    if (!trusted && !(PortCheck && PortCheck(address.HostAddress(), address.OnlinePlayComm()))) {
      outcome.Refusal =
          QStringLiteral("不能直接发布直播节目,如果电脑通过路由上网,请参看帮助设置路由。");
      return outcome;
    }
    list = address.PublishingList(own);
  } else {
    list = address.LocalList();
  }
  // Both list builders push two items, so front() exists; when publishing it is the Internet
  // address.
  outcome.OnlinePlayAdress = list.TVAddressList.front().IPAdress;
  const TServiceValue<bool> set = Web.TVService().SetOnlineTVAddress(list);
  if (!set.Ok || !set.Value)
    outcome.AddressError = set.Ok ? QStringLiteral("服务没有接受视频地址") : set.Error;
  // State 2 means published and 1 means local. It is sent even when the addresses were not
  // accepted, and its result, like the channel info's, is not looked at.
  Web.VWebservice().SetPlayingState(Choice.Publish ? 2 : 1);
  if (Choice.Publish) Web.VWebservice().SetChannelInfo(Choice.CategoryIndex, Choice.Summary);
  return outcome;
}
