#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/components/drawing/uLockedBitmap.h"
#include "common/components/threads/uEvent.h"
#include "common/consts/uRect.h"

class TIniFile;

// The program's settings (Config.ini) and the run-time sizes derived from
// them that several parts share. Fields are public and keep their historical
// names; the keys they are stored under are fixed by existing settings files
// (including the misspellings "Video Settting" and "Sound AvgBytesPerSecc").
//
// Values read from the file are brought into ranges that later size and rate
// computations can divide by and multiply without harm; a value at or below 0
// where that means nothing falls back to its default, other values outside a
// range are clamped to the nearest bound:
//   video and design-panel width/height   16..4096 pixels
//   video bit rate                        1..100 000 000 bits per second
//   sound samples per second              8000..96000
//   sound channels                        1..2
//   sound bits per sample                 8, 16 or 24, else the default
//   sound average bytes per second        1..1 000 000
//   maximum viewers                       1..1000
//   ports                                 0..65535, else 0
//   channel category index                0 and above, else 0
// The file itself is not rewritten when a value is brought into range.
class TSystemParameter {
 public:
  TSystemParameter();
  ~TSystemParameter();
  TSystemParameter(const TSystemParameter&) = delete;
  TSystemParameter& operator=(const TSystemParameter&) = delete;

  QString FileIniPath;
  TLockedBitmap VideoDC;
  std::vector<std::uint8_t> PFilterData;
  int DesignPanelWidth = 576;
  int DesignPanelHeight = 332;
  int VideoWidth = 550;
  int VideoHeight = 320;
  // A page of other proportions than the video is stretched to fill the
  // recording instead of being shown whole between black bars.
  bool StretchVideo = false;
  int RealVideoWidth = 0;
  int RealVideoHeight = 0;
  TRect VideoClientRect;
  double ViewZoomRate = 0;
  int VideoDCWidth = 0;
  int VideoDCHeight = 0;
  int VideoDC_ClientHeight = 0;
  int VideoDC_ADHeight = 0;
  int VideoDC_ADWidth = 0;
  TRect VideoDC_AdImageRect;
  TRect VideoDC_ADBackgroundImageRect;
  int VideoBitRate = 15000;
  int SoundSamplesPerSec = 32000;
  int SoundChannels = 1;
  int SoundBitsPerSample = 16;
  int SoundAvgBytesPerSecc = 2500;
  int MaxUsers = 20;
  QString VideoFile;
  QString DefaultVideoFile;
  QString OnlinePlayAdress;
  int ViewWidth = 0;
  int ViewHeight = 0;
  bool IsLoadingProject = false;
  // Shared so that a worker waiting on it keeps it alive until its wait
  // returns, even when the settings object goes away meanwhile.
  std::shared_ptr<TEvent> hFinshLoadProject;
  QStringList RecentProjectFileList;  // oldest first, most recent last
  QStringList LoginUserIDList;        // most recent first
  QString ProjectExtensionName;
  bool IsNeedShowAD = true;
  bool IsNeedShowLogo = true;
  bool IsActiveLocalPlayComm = false;
  int LocalPlayComm = 0;
  bool IsActiveOnlinePlayComm = false;
  int OnlinePlayComm = 0;
  QString ChangedHostAddress;
  int ChannelCategoryIndex = 0;
  QString ChannelSummary;
  QString SoftwareVer;
  QString WebAddress;
  // The streaming server shows may be pushed to, without its stream key
  // ("rtmp://host[:port]/app"; [Options] "Push Server"). The key is kept
  // apart, encrypted, like the remembered password.
  QString PushServer;
  // The whole push address of the show about to start (with the key);
  // chosen in "录制视频", never saved. Empty: no push.
  QString ActivePushUrl;
  QString ProjectFileVer;
  bool IfSavePassword = false;
  bool IfAutoLogin = false;
  // The pass phrase of the remembered-password file ("Password Key" in
  // Config.ini, read only; its default reads the files written so far).
  QString PasswordKey;
  bool IfShowWelcomeForm = true;

  void Load();
  // Each save is one atomic write of the keys and sections it owns; false
  // when the file could not be written, which then is as it was and
  // LastSaveError says why.
  bool Save();
  bool SaveRecentProjectFileList();
  bool SaveLoginUserID(const QString& UserID);
  QString LastSaveError;

  bool _GetIfShowWelcomeForm();
  bool _SetIfShowWelcomeForm(bool aIfShowWelcomeForm);
  // Usable before the program's object tree exists. Error, when given, says
  // why the file could not be written.
  static bool GetIfShowWelcomeForm();
  static bool SetIfShowWelcomeForm(bool aIfShowWelcomeForm, QString* Error = nullptr);

  // Applies the video and design-panel sizes to the design panel (first
  // activation of the main window, new project, loaded project, settings
  // confirmed).
  void DefaultSet();

 private:
  void WriteVideoSettings(TIniFile& ini) const;
  bool updateFile(TIniFile& ini);
  static void WriteList(TIniFile& ini, const QString& section, const QString& keyPrefix,
                        const QStringList& list);
  static QStringList ReadList(const TIniFile& ini, const QString& section);
};
