#pragma once

#include <QString>
#include <cstdint>

// What one ASF recording is made of: the file, the video stream (WMV2) and
// the audio stream (WMA version 2). Sizes and rates are the values the
// encoders really get; mapping a user's choice onto them is the caller's job.
struct TAsfWriterProfile {
  QString FileName;
  // Where the recording lists itself while it is unfinished (empty: not
  // listed), and the free space it needs to start (see TRecordingFile).
  QString UnfinishedListFolder;
  std::int64_t MinFreeBytes = std::int64_t(200) << 20;
  int Width = 0;                     // multiple of 4
  int Height = 0;                    // multiple of 4
  int VideoBitRate = 0;              // bits per second
  std::int64_t KeyFrameSpacing = 0;  // longest time between key frames, 100 ns
  int NominalFrameRate = 30;         // frames per second the rate control plans for
  int SampleRate = 0;                // Hz
  int Channels = 0;                  // 1 or 2
  int AudioBitRate = 0;              // bits per second
  // A frame of other proportions than the video is stretched to fill it
  // instead of being shown whole between black bars.
  bool Stretch = false;
  // Where the recording begins (100 ns): the sound starts there, and the
  // video's frame slots count from the sound's first packet, the file's
  // start, so that a player counting frames from the start finds each one
  // well inside its slot.
  std::int64_t StartTime = 0;
};
