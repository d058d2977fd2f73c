#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/av/uAvResult.h"

// One connection to a streaming server: H.264 and AAC in FLV over RTMP.
// Frames and sound arrive with their times in milliseconds since the
// connection began. Every network wait is bounded by the time-out and ends
// at once when Cancel is set.
class TRtmpSession {
 public:
  struct TFormat {
    int Width = 0;
    int Height = 0;
    int FrameRate = 20;
    int VideoBitRate = 800000;
    int SampleRate = 44100;
    int Channels = 1;
    int AudioBitRate = 96000;
  };

  TRtmpSession();
  ~TRtmpSession();
  TRtmpSession(const TRtmpSession&) = delete;
  TRtmpSession& operator=(const TRtmpSession&) = delete;

  TAvResult Open(const QString& Url, const TFormat& Format, const std::atomic<bool>* Cancel,
                 std::chrono::milliseconds Timeout);
  bool IsOpen() const;
  // ForceKey: the picture is sent as a key frame (after frames were dropped,
  // so that a viewer's picture is whole again at once).
  TAvResult WriteVideo(const QImage& Frame, std::int64_t TimeMs, bool ForceKey);
  // Interleaved 16-bit samples; TimeMs is when the first of them was heard.
  TAvResult WriteAudio(const std::int16_t* Samples, int Frames, std::int64_t TimeMs);
  // Ends the stream properly when it can, and frees everything.
  void Close();

 private:
  struct TState;
  TAvResult openVideo();
  TAvResult openAudio();
  TAvResult writePackets(bool Video);
  TAvResult encodeAudio();

  std::unique_ptr<TState> F;
};
