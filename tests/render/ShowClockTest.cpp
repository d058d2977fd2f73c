#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RenderEngineFixture.h"
#include "business/show/uShowClock.h"

using namespace rendertest;

TEST(ShowClockTest, CountsFromItsStartAndReadsMinusOneWhileStopped) {
  std::int64_t source = 123456789;
  TShowClock clock([&source] { return source; });
  EXPECT_FALSE(clock.IsRunning());
  EXPECT_EQ(clock.Now(), -1);
  EXPECT_EQ(clock.Since(source), -1);

  clock.Start();
  EXPECT_TRUE(clock.IsRunning());
  EXPECT_EQ(clock.Now(), 0);
  source += 2500000;
  EXPECT_EQ(clock.Now(), 2500000);
  // A time of the source before the start (sound captured just before).
  EXPECT_EQ(clock.Since(123456789 - 400000), -400000);

  clock.Stop();
  EXPECT_EQ(clock.Now(), -1);
  clock.Start();  // a new show counts from its own start
  EXPECT_EQ(clock.Now(), 0);
}

TEST(ShowClockTest, SteadyClockRunsInHundredsOfNanoseconds) {
  TShowClock clock;
  const std::int64_t before = TShowClock::SteadyNow();
  clock.Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::int64_t now = clock.Now();
  const std::int64_t after = TShowClock::SteadyNow();
  EXPECT_GE(now, 200000);  // 20 ms
  EXPECT_LE(now, after - before);
  // The capture's time stamps come from the same steady clock.
  EXPECT_LE(clock.Since(before), 0);
  EXPECT_GE(clock.Since(after), now);
}

TEST_F(RenderEngineFixture, SamplerStampsFramesWithTheShowClockAndNotWhileItIsStopped) {
  MakeEngine(10);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  Now = 700000;
  Engine->SampleSet.SampleTick();
  EXPECT_EQ(Frame(0).FrameStartTime, 700000);
  EXPECT_EQ(Frame(0).FrameEndTime, 1000000);  // the first frame lasts 30 ms

  ShowClock.Stop();
  Now = 900000;
  Engine->SampleSet.SampleTick();
  EXPECT_EQ(Frame(1).FrameStartTime, 0) << "a stopped clock stamps nothing";
  EXPECT_EQ(Engine->SampleSet.CurrentFrameStartTime, 700000);
}
