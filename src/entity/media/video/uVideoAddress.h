#pragma once

#include <QString>

#include "platform/av/uAvPlaySession.h"

// What a video list entry may name, and how it is opened. Entries come from
// project files and typed addresses, so they are untrusted: a network entry
// must be one of the streaming addresses below, and neither kind may make
// FFmpeg reach anything else (a local file named by a remote playlist, a
// "concat:" of files, an endless read).
class TVideoAddress {
 public:
  // http, https, rtmp, rtsp, mmsh and mms (played as mmsh).
  static bool IsAllowedNetworkAddress(const QString& Address);
  // Why Address is refused, for the user; empty when it is allowed.
  static QString Refusal(const QString& Address);
  // The address FFmpeg opens ("mms://" becomes "mmsh://").
  static QString PlayableAddress(const QString& Address);

  // A picture file shown as a still (the list editor offers pictures too).
  static bool IsStillPicture(const QString& Path);

  // Options for opening a local file and a network address: the protocols
  // each may use, time-outs and probe limits.
  static TAvPlaySession::TOpenOptions FileOpenOptions();
  static TAvPlaySession::TOpenOptions NetworkOpenOptions();
  // How long a network stream may stay silent before its open or read fails.
  static constexpr int NetworkPatienceMs = 10000;
};
