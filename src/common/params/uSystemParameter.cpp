/*
 * Loads the settings from the ini file at FileIniPath when constructed, bringing each value into
 * range as it is read. Each save path opens the file afresh, writes only the keys and sections it
 * owns and commits once through updateFile, so LastSaveError always follows the latest attempt.
 * The static welcome-form accessors work on a throwaway instance. DefaultSet pushes the video and
 * view sizes into the shared control registry, which it reaches through Sys.
 */
#include "uSystemParameter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

#include "common/components/uEncryptString_AES.h"
#include "common/consts/uPublicType.h"
#include "common/params/uIPubConList.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "platform/ini/uIniFile.h"
#include "platform/paths/uAppPaths.h"

namespace {

// Names are matched exactly against existing files, so changing any spelling here leaves the old
// settings unread.
constexpr auto csSectionVideo = QLatin1String("Video Settting");
constexpr auto csSectionOptions = QLatin1String("Options");
constexpr auto csSectionLoginUserIDs = QLatin1String("Login UserID List");
constexpr auto csSectionRecentFiles = QLatin1String("Recent File List");

constexpr auto csKeyVideoWidth = QLatin1String("Video Width");
constexpr auto csKeyVideoHeight = QLatin1String("Video Height");
constexpr auto csKeyDesignPanelWidth = QLatin1String("DesignPanel Width");
constexpr auto csKeyDesignPanelHeight = QLatin1String("DesignPanel Height");
constexpr auto csKeyVideoBitRate = QLatin1String("Video BitRate");
constexpr auto csKeySoundSamplesPerSec = QLatin1String("Sound SamplesPerSec");
constexpr auto csKeySoundChannels = QLatin1String("Sound Channels");
constexpr auto csKeySoundBitsPerSample = QLatin1String("Sound BitsPerSample");
constexpr auto csKeySoundAvgBytesPerSecc = QLatin1String("Sound AvgBytesPerSecc");
constexpr auto csKeyMaxUsers = QLatin1String("Max Users");
constexpr auto csKeyVideoFile = QLatin1String("Video File");
constexpr auto csKeyActiveLocalPlayComm = QLatin1String("Active LocalPlayComm");
constexpr auto csKeyStretchVideo = QLatin1String("Stretch Video");
constexpr auto csKeyLocalPlayComm = QLatin1String("LocalPlayComm");
constexpr auto csKeyActiveOnlinePlayComm = QLatin1String("Active OnlinePlayComm");
constexpr auto csKeyOnlinePlayComm = QLatin1String("OnlinePlayComm");
constexpr auto csKeyChannelCategoryIndex = QLatin1String("ChannelCategory Index");
constexpr auto csKeyChannelSummary = QLatin1String("Channel Summary");
constexpr auto csKeySavePassword = QLatin1String("Save Password");
constexpr auto csKeyAutoLogin = QLatin1String("Auto Login");
constexpr auto csKeyShowWelcomeForm = QLatin1String("Show WelcomeForm");
constexpr auto csKeyWebAddress = QLatin1String("Web Address");
constexpr auto csKeyPushServer = QLatin1String("Push Server");
constexpr auto csKeyPasswordKey = QLatin1String("Password Key");
// Prefixes of the numbered keys in the two list sections, giving keys such as "UserID1" and
// "File2".
constexpr auto csKeyPrefixUserID = QLatin1String("UserID");
constexpr auto csKeyPrefixFile = QLatin1String("File");

// The host of the service's web pages: the local reference service that the
// program talks to by default.
constexpr auto csDefaultWebAddress = QLatin1String("127.0.0.1:8780");

constexpr int csDefaultDesignPanelWidth = 576;
// The panel in the default video's proportions (550×320), as the size
// calculator gives it for the default width; a taller panel squashed
// every circle into an oval.
constexpr int csDefaultDesignPanelHeight = 332;
constexpr int csDefaultVideoWidth = 550;
constexpr int csDefaultVideoHeight = 320;
constexpr int csDefaultVideoBitRate = 15000;
constexpr int csDefaultSoundSamplesPerSec = 32000;
constexpr int csDefaultSoundChannels = 1;
constexpr int csDefaultSoundBitsPerSample = 16;
constexpr int csDefaultSoundAvgBytesPerSecc = 2500;
constexpr int csDefaultMaxUsers = 20;

// The bounds readSize applies to every video and design-panel dimension.
constexpr int csMinSize = 16;
constexpr int csMaxSize = 4096;

// A positive value is clamped into [lo, hi]; zero or less means nothing and
// gives the default.
int PositiveInRange(int value, int def, int lo, int hi) {
  // With the width bounds 16..4096 and a default of 550, 5000 gives 4096, 8 gives 16, and 0 or -3
  // gives 550.
  return value <= 0 ? def : std::clamp(value, lo, hi);
}

int Port(int value) {
  // 70000 and -1 both read as 0; an out-of-range port is switched off rather than clamped to
  // 65535.
  return value < 0 || value > 65535 ? 0 : value;
}

int BitsPerSample(int value, int def) {
  // 32 or 12 falls back to def, not to the nearest allowed depth.
  return value == 8 || value == 16 || value == 24 ? value : def;
}

// The recording needs a file name in an existing folder; a relative name
// would depend on whatever the working folder happens to be.
bool IsUsableVideoFile(const QString& path) {
  // Blank or whitespace-only names are refused before QFileInfo is asked.
  if (path.trimmed().isEmpty()) return false;
  const QFileInfo info(path);
  // Only the folder has to exist, not the file: a relative name such as "video.mp4" fails, and so
  // does an absolute name whose folder is gone.
  return info.isAbsolute() && QFileInfo(info.absolutePath()).isDir();
}

}  // namespace

TSystemParameter::TSystemParameter()
    : hFinshLoadProject(std::make_shared<TEvent>(true, false)),
      ProjectExtensionName(QLatin1String(csProjectExtensionName)),
      SoftwareVer(QLatin1String(csSoftwareVer)),
      WebAddress(csDefaultWebAddress),
      ProjectFileVer(QLatin1String(csProjectFileVer)) {
  // Both paths must be set before Load, which reads FileIniPath and falls back to
  // DefaultVideoFile.
  DefaultVideoFile = AppPaths::DefaultVideoFile();
  FileIniPath = AppPaths::ConfigFile();
  Load();
}

TSystemParameter::~TSystemParameter() {
  // No thread may stay blocked on a load that will never finish.
  hFinshLoadProject->SetEvent();
  // The image is dropped while holding VideoDC's own lock, so the clearing waits for any current
  // holder of that lock.
  auto lock = VideoDC.Lock();
  VideoDC.Image = QImage();
}

void TSystemParameter::Load() {
  const TIniFile ini(FileIniPath);
  // Reads only the video section; the Options values go to ini directly.
  const auto readInt = [&](QLatin1String key, int def) {
    return ini.ReadInteger(csSectionVideo, key, def);
  };
  const auto readSize = [&](QLatin1String key, int def) {
    // A missing key yields def, which passes through PositiveInRange unchanged.
    return PositiveInRange(readInt(key, def), def, csMinSize, csMaxSize);
  };

  VideoWidth = readSize(csKeyVideoWidth, csDefaultVideoWidth);
  VideoHeight = readSize(csKeyVideoHeight, csDefaultVideoHeight);
  DesignPanelWidth = readSize(csKeyDesignPanelWidth, csDefaultDesignPanelWidth);
  DesignPanelHeight = readSize(csKeyDesignPanelHeight, csDefaultDesignPanelHeight);
  VideoBitRate = PositiveInRange(readInt(csKeyVideoBitRate, csDefaultVideoBitRate),
                                 csDefaultVideoBitRate, 1, 100'000'000);
  SoundSamplesPerSec =
      PositiveInRange(readInt(csKeySoundSamplesPerSec, csDefaultSoundSamplesPerSec),
                      csDefaultSoundSamplesPerSec, 8000, 96000);
  SoundChannels = PositiveInRange(readInt(csKeySoundChannels, csDefaultSoundChannels),
                                  csDefaultSoundChannels, 1, 2);
  SoundBitsPerSample = BitsPerSample(readInt(csKeySoundBitsPerSample, csDefaultSoundBitsPerSample),
                                     csDefaultSoundBitsPerSample);
  SoundAvgBytesPerSecc =
      PositiveInRange(readInt(csKeySoundAvgBytesPerSecc, csDefaultSoundAvgBytesPerSecc),
                      csDefaultSoundAvgBytesPerSecc, 1, 1'000'000);
  MaxUsers = PositiveInRange(readInt(csKeyMaxUsers, csDefaultMaxUsers), csDefaultMaxUsers, 1, 1000);
  VideoFile = ini.ReadString(csSectionVideo, csKeyVideoFile, QString());
  IsActiveLocalPlayComm = ini.ReadBool(csSectionVideo, csKeyActiveLocalPlayComm, false);
  StretchVideo = ini.ReadBool(csSectionVideo, csKeyStretchVideo, false);
  LocalPlayComm = Port(readInt(csKeyLocalPlayComm, 0));
  IsActiveOnlinePlayComm = ini.ReadBool(csSectionVideo, csKeyActiveOnlinePlayComm, false);
  OnlinePlayComm = Port(readInt(csKeyOnlinePlayComm, 0));
  // A negative index becomes 0; large values are not capped here.
  ChannelCategoryIndex = std::max(0, readInt(csKeyChannelCategoryIndex, 0));
  ChannelSummary = ini.ReadString(csSectionVideo, csKeyChannelSummary, QString());
  IfSavePassword = ini.ReadBool(csSectionOptions, csKeySavePassword, false);
  IfAutoLogin = ini.ReadBool(csSectionOptions, csKeyAutoLogin, false);
  // The service's address: "host[:port]", or a whole http(s):// address.
  const QString webAddress = ini.ReadString(csSectionOptions, csKeyWebAddress, QString()).trimmed();
  // A blank entry gives the built-in default, so WebAddress is never empty after Load.
  WebAddress = webAddress.isEmpty() ? QString(csDefaultWebAddress) : webAddress;
  PushServer = ini.ReadString(csSectionOptions, csKeyPushServer, QString()).trimmed();
  // Only read here: no save method in this file writes this key.
  PasswordKey = ini.ReadString(csSectionOptions, csKeyPasswordKey,
                               QString::fromLatin1(TEncryptString_AES::csDefaultKey));

  // The check comes after the read, so a saved name whose folder has since disappeared also falls
  // back to the default.
  if (!IsUsableVideoFile(VideoFile)) VideoFile = DefaultVideoFile;

  // Lists are taken as stored, with no trimming or removal of duplicates.
  LoginUserIDList = ReadList(ini, csSectionLoginUserIDs);
  RecentProjectFileList = ReadList(ini, csSectionRecentFiles);
}

// Writes every video key, the Options keys except Show WelcomeForm and Password Key, and both
// lists in one commit. It writes the in-memory values, so values that Load brought into range
// replace the out-of-range ones in the file.
bool TSystemParameter::Save() {
  TIniFile ini(FileIniPath);
  WriteVideoSettings(ini);
  // The remembered password is kept by its own store, not in this file.
  ini.WriteBool(csSectionOptions, csKeySavePassword, IfSavePassword);
  ini.WriteBool(csSectionOptions, csKeyAutoLogin, IfAutoLogin);
  ini.WriteString(csSectionOptions, csKeyWebAddress, WebAddress);
  ini.WriteString(csSectionOptions, csKeyPushServer, PushServer);
  WriteList(ini, csSectionLoginUserIDs, csKeyPrefixUserID, LoginUserIDList);
  WriteList(ini, csSectionRecentFiles, csKeyPrefixFile, RecentProjectFileList);
  return updateFile(ini);
}

bool TSystemParameter::SaveRecentProjectFileList() {
  // The file is reread from disk and only the recent-files section is replaced, so unsaved changes
  // to other fields are not written.
  TIniFile ini(FileIniPath);
  WriteList(ini, csSectionRecentFiles, csKeyPrefixFile, RecentProjectFileList);
  return updateFile(ini);
}

bool TSystemParameter::updateFile(TIniFile& ini) {
  const bool written = ini.UpdateFile();
  LastSaveError = ini.LastError();
  return written;
}

bool TSystemParameter::SaveLoginUserID(const QString& UserID) {
  // An empty ID succeeds without writing anything.
  if (UserID.isEmpty()) return true;
  const auto found =
      std::find_if(LoginUserIDList.cbegin(), LoginUserIDList.cend(),
                   [&](const QString& id) { return id.compare(UserID, Qt::CaseInsensitive) == 0; });
  const qsizetype index =
      found == LoginUserIDList.cend() ? -1 : std::distance(LoginUserIDList.cbegin(), found);
  // Already first: nothing changes and the file is not rewritten.
  if (index == 0) return true;
  // For ["bob","Ann"] and "ann", the match is at index 1 and moves to the front, giving
  // ["Ann","bob"]; the stored spelling is kept. An unknown ID is prepended. Either way the full
  // Save follows, which also writes every other field.
  if (index > 0)
    LoginUserIDList.move(index, 0);
  else
    LoginUserIDList.prepend(UserID);
  return Save();
}

bool TSystemParameter::_GetIfShowWelcomeForm() {
  const TIniFile ini(FileIniPath);
  // A missing key means the form is shown.
  IfShowWelcomeForm = ini.ReadBool(csSectionOptions, csKeyShowWelcomeForm, true);
  return IfShowWelcomeForm;
}

bool TSystemParameter::_SetIfShowWelcomeForm(bool aIfShowWelcomeForm) {
  TIniFile ini(FileIniPath);
  ini.WriteBool(csSectionOptions, csKeyShowWelcomeForm, aIfShowWelcomeForm);
  // The field changes only after a successful write, so it never holds a value the file lacks.
  if (!updateFile(ini)) return false;
  IfShowWelcomeForm = aIfShowWelcomeForm;
  return true;
}

bool TSystemParameter::GetIfShowWelcomeForm() {
  // The throwaway instance runs a full Load from the file. The live settings object's
  // IfShowWelcomeForm is neither read nor updated.
  TSystemParameter parameter;
  return parameter._GetIfShowWelcomeForm();
}

bool TSystemParameter::SetIfShowWelcomeForm(bool aIfShowWelcomeForm, QString* Error) {
  TSystemParameter parameter;
  const bool written = parameter._SetIfShowWelcomeForm(aIfShowWelcomeForm);
  // Copied before the throwaway instance is destroyed.
  if (Error) *Error = parameter.LastSaveError;
  return written;
}

void TSystemParameter::WriteVideoSettings(TIniFile& ini) const {
  const auto writeInt = [&](QLatin1String key, int value) {
    ini.WriteInteger(csSectionVideo, key, value);
  };
  writeInt(csKeyVideoWidth, VideoWidth);
  writeInt(csKeyVideoHeight, VideoHeight);
  writeInt(csKeyDesignPanelWidth, DesignPanelWidth);
  writeInt(csKeyDesignPanelHeight, DesignPanelHeight);
  writeInt(csKeyVideoBitRate, VideoBitRate);
  writeInt(csKeySoundSamplesPerSec, SoundSamplesPerSec);
  writeInt(csKeySoundChannels, SoundChannels);
  writeInt(csKeySoundBitsPerSample, SoundBitsPerSample);
  writeInt(csKeySoundAvgBytesPerSecc, SoundAvgBytesPerSecc);
  writeInt(csKeyMaxUsers, MaxUsers);
  ini.WriteString(csSectionVideo, csKeyVideoFile, VideoFile);
  ini.WriteBool(csSectionVideo, csKeyActiveLocalPlayComm, IsActiveLocalPlayComm);
  ini.WriteBool(csSectionVideo, csKeyStretchVideo, StretchVideo);
  writeInt(csKeyLocalPlayComm, LocalPlayComm);
  ini.WriteBool(csSectionVideo, csKeyActiveOnlinePlayComm, IsActiveOnlinePlayComm);
  writeInt(csKeyOnlinePlayComm, OnlinePlayComm);
  writeInt(csKeyChannelCategoryIndex, ChannelCategoryIndex);
  ini.WriteString(csSectionVideo, csKeyChannelSummary, ChannelSummary);
}

void TSystemParameter::WriteList(TIniFile& ini, const QString& section, const QString& keyPrefix,
                                 const QStringList& list) {
  // Erasing first drops keys left over from a longer earlier list. Numbering starts at 1, so three
  // IDs are stored as UserID1 to UserID3.
  ini.EraseSection(section);
  for (qsizetype i = 0; i < list.size(); ++i)
    ini.WriteString(section, keyPrefix + QString::number(i + 1), list.at(i));
}

QStringList TSystemParameter::ReadList(const TIniFile& ini, const QString& section) {
  QStringList list;
  // Key names are ignored, so the order is whatever ReadSectionValues returns.
  for (const auto& entry : ini.ReadSectionValues(section)) list.append(entry.second);
  return list;
}

void TSystemParameter::DefaultSet() {
  // Does nothing while Sys or its public layer does not exist.
  if (!Sys || !Sys->FPublicObject) return;
  // The registry is always the live tree's, whichever instance DefaultSet is called on.
  IPubConList* list = Sys->FPublicObject->FPubParameter->_IPubConList.get();
  // The video layout: until advertisements are known the whole video is
  // programme picture and no strip is added below it.
  const TRect video{0, 0, VideoWidth, VideoHeight};
  RealVideoWidth = VideoWidth;
  RealVideoHeight = VideoHeight;
  VideoClientRect = video;

  const TRect view = list->ComputeFixedViewSize();
  // abs keeps the sizes positive even when the computed rectangle's corners come reversed.
  ViewWidth = std::abs(view.Width());
  ViewHeight = std::abs(view.Height());
  list->SetDesignPanelSize(ViewWidth, ViewHeight);
}
