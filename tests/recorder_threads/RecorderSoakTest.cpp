/*
 * Drives TAsfRecorder and TLiveHttpServer from several threads at once: frames from pooled
 * canvases, sound blocks, status reads and one streaming viewer. The show then stops while sound
 * is still arriving. After Stop every frame must be counted as written or skipped. The viewer must
 * have received packets and the end chunk, and the file must hold both picture and sound packets.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "LiveClient.h"
#include "MediaProbe.h"
#include "SyntheticMedia.h"
#include "platform/av/uFrameCanvasPool.h"
#include "platform/av/uAsfRecorder.h"
#include "platform/net/uLiveHttpServer.h"

using namespace std::chrono_literals;

namespace {

constexpr std::int64_t kStart = 4900000;  // the presentation delay
constexpr std::int64_t kFrameTime = 333333;
constexpr int kRate = 32000;
constexpr int kBlock = 640;  // 20 ms of sound

// The recording pipeline's threads as a show drives them: the output stage
// pushes pooled frames, the capture pushes sound, the status bar reads the
// counts, a viewer reads the stream, and the show stops while the capture
// still delivers. ThreadSanitizer watches every hand-over.
TEST(RecorderSoak, FramesSoundViewersAndAStopFromTheirOwnThreads) {
  if (const QString m = MediaProbe::MissingTools({"ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  QTemporaryDir dir;
  const TAsfWriterProfile profile = SyntheticMedia::SmallMonoProfile(dir.filePath("soak.wmv"));

  TLiveHttpServer server;
  TLiveHttpServer::TOptions serverOptions;
  serverOptions.MaxUsers = 2;
  ASSERT_TRUE(server.Start(0, serverOptions).Ok());
  TAsfRecorder recorder;
  TAsfRecorder::TOptions options;
  options.StartTime = kStart;
  // A short queue, so frames pushed faster than they are encoded can be skipped.
  options.MaxQueuedFrames = 8;
  ASSERT_TRUE(recorder.Start(profile, &server, options).Ok());

  constexpr int kFrames = 90;
  std::atomic<bool> stopping{false};
  std::atomic<int> offered{0};
  std::thread output([&] {
    // Only 4 buffers kept: frames still held by the recorder keep theirs, so the pool allocates
    // more under backlog.
    TFrameCanvasPool pool(4);
    for (int i = 0; i < kFrames; ++i) {
      QImage frame = pool.Acquire(QSize(160, 120));
      frame.fill(QColor::fromHsv((i * 7) % 360, 200, 200));
      // The push result is added as a count, so offered tallies the frames accepted, which must
      // equal FramesWritten at the end.
      offered += recorder.PushVideoFrame(frame, kStart + i * kFrameTime);
      std::this_thread::sleep_for(std::chrono::milliseconds(i % 3 == 0 ? 15 : 5));
    }
  });
  std::thread capture([&] {
    for (int block = 0; !stopping; ++block) {
      // Each 640-sample block advances 200000 units, which is 20 ms.
      recorder.PushAudio(SyntheticMedia::Tone(kRate, 1, kBlock, 440, std::int64_t(block) * kBlock),
                         kStart + std::int64_t(block) * 200000);
      std::this_thread::sleep_for(4ms);
    }
  });
  std::thread status([&] {
    while (!stopping) {
      (void)recorder.FramesWritten();
      (void)recorder.FramesSkipped();
      (void)recorder.IsRunning();
      (void)server.GetClientCount();
      (void)server.GetClientAddresses();
      std::this_thread::sleep_for(1ms);
    }
  });
  std::atomic<int> viewerChunks{0};
  std::atomic<bool> viewerEnded{false};
  std::thread viewer([&] {
    TLiveClient client;
    // If the viewer cannot connect it just returns, and the chunk checks below fail.
    if (!client.Connect(server.Port()) || !client.SendPlayRequest() || client.ReadStatus() != 200)
      return;
    TLiveClient::TChunk chunk;
    while (client.ReadChunk(chunk, 10s)) {
      ++viewerChunks;
      if (chunk.Type == 'E') {
        viewerEnded = true;
        break;
      }
    }
  });

  // Order matters: frames finish, the sound end is marked, the recorder stops while capture still
  // pushes, the server stops, and only then do the helper threads exit.
  output.join();
  recorder.EndSound(kStart + kFrames * kFrameTime);
  const TAvResult stopped = recorder.Stop();
  server.Stop();
  stopping = true;
  capture.join();
  status.join();
  viewer.join();

  ASSERT_TRUE(stopped.Ok()) << stopped.Message().toStdString();
  EXPECT_EQ(recorder.FramesWritten() + recorder.FramesSkipped(), kFrames);
  EXPECT_EQ(recorder.FramesWritten(), offered.load());
  EXPECT_GT(viewerChunks.load(), 2) << "the viewer got the header and some packets";
  EXPECT_TRUE(viewerEnded) << "the stop ends the viewer's stream with $E";
  int video = 0, audio = 0;
  for (const auto& p : MediaProbe::Packets(profile.FileName)) {
    video += p.Type == "video";
    audio += p.Type == "audio";
  }
  // One frame of the 90 may be missing from the file.
  EXPECT_GE(video, kFrames - 1);
  EXPECT_GT(audio, 0);
}

}  // namespace
