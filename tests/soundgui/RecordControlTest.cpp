// "录音控制" against a private sound server with two outputs: its lines
// are the server's inputs, one at a time is checked, "确定" makes the
// checked one the recording source, "停止录音" mutes it and "声音属性" sets
// its volume. The level meters follow the listener.

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTest>
#include <cmath>
#include <numbers>

#include "PrivatePulseAudio.h"
#include "SoundFixtures.h"
#include "business/show/live/uVideoRecordControl.h"
#include "business/show/uShowClock.h"
#include "common/components/sound/uACSSoundSpectrum.h"
#include "common/params/uSystemParameter.h"
#include "forms/uSetRecordSoundfrm.h"
#include "views/components/uACSLevel.h"

namespace {

// Reads the server's info and returns what follows the first colon of its "Default Source:" line,
// trimmed, so "Default Source: second.monitor" gives "second.monitor"; the result is an empty
// string when no such line appears.
QString DefaultSource(TPrivatePulseAudio& Pulse) {
  const QString info = QString::fromUtf8(Pulse.Pactl({"info"}));
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Default Source:")) return line.section(':', 1).trimmed();
  return {};
}

// Each test gets a private sound server with a second null output named "second" loaded beside its
// own, so the server has two outputs whose monitors the form lists as its two lines.
class RecordControl : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    if (!Pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
    bool ok = false;
    Pulse.Pactl({"load-module", "module-null-sink", "sink_name=second",
                 "sink_properties=device.description=Second"},
                &ok);
    ASSERT_TRUE(ok);
  }
  // Index of the first checked row, or -1 when none is checked.
  int CheckedRow(TSetRecordSoundForm& Form) {
    for (int i = 0; i < Form.clsSoundPinList->count(); ++i)
      if (Form.clsSoundPinList->item(i)->checkState() == Qt::Checked) return i;
    return -1;
  }
  // Index of the first row whose text contains Text anywhere, or -1; rows are found by the output
  // descriptions, not by position.
  int RowOf(TSetRecordSoundForm& Form, const QString& Text) {
    for (int i = 0; i < Form.clsSoundPinList->count(); ++i)
      if (Form.clsSoundPinList->item(i)->text().contains(Text)) return i;
    return -1;
  }

  TPrivatePulseAudio Pulse;
  TSystemParameter Parameters;
  TShowClock Clock;
};

}  // namespace

TEST_F(RecordControl, TheCheckedInputBecomesTheRecordingSourceOneAtATime) {
  TVideoRecordControl recorder(Parameters, Clock);
  TSetRecordSoundForm form;
  form.Init(&recorder);
  form.show();
  EXPECT_EQ(form.Label1->text(), QStringLiteral("请选择以下录音控制参数(选项只能单选):"));
  EXPECT_FALSE(form.btnMute->isHidden());
  ASSERT_EQ(form.clsSoundPinList->count(), 2);
  const int first = RowOf(form, "Null Output");
  const int second = RowOf(form, "Second");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // On a fresh server the first output's row starts checked.
  EXPECT_EQ(CheckedRow(form), first);

  // Checking one row unchecks the other without any click, which is what keeps the choice single.
  form.clsSoundPinList->item(second)->setCheckState(Qt::Checked);
  EXPECT_EQ(form.clsSoundPinList->item(first)->checkState(), Qt::Unchecked);
  QTest::mouseClick(form.btnOk, Qt::LeftButton);
  EXPECT_EQ(DefaultSource(Pulse), QStringLiteral("second.monitor"));
  EXPECT_TRUE(recorder.GetSoundPinList()[second].Enable);

  TSetRecordSoundForm volume;
  volume.Init(&recorder);
  volume.show();
  // AskVolume stands in for the volume dialog; returning true accepts the value it wrote.
  volume.AskVolume = [](int& Volume) {
    Volume = 140;  // more than the bar allows: taken as 100
    return true;
  };
  QTest::mouseClick(volume.btnSoundSetting, Qt::LeftButton);
  EXPECT_EQ(recorder.GetSoundPinVolume(second), 100);
  volume.AskVolume = [](int& Volume) {
    Volume = 40;
    return true;
  };
  QTest::mouseClick(volume.btnSoundSetting, Qt::LeftButton);
  EXPECT_EQ(recorder.GetSoundPinVolume(second), 40);
  EXPECT_TRUE(Pulse.Pactl({"get-source-volume", "second.monitor"}).contains("40%"));

  // Muting reaches the server as the monitor's mute flag and changes the recorder's reported
  // state.
  QTest::mouseClick(volume.btnMute, Qt::LeftButton);
  EXPECT_TRUE(Pulse.Pactl({"get-source-mute", "second.monitor"}).contains("yes"));
  EXPECT_EQ(recorder.GetCurrentRecordSoundState(), QStringLiteral("禁止录音"));
}

TEST(LevelMeters, TheMetersFollowTheChannelsAndFallToRestOnSilence) {
  TACSSoundSpectrum source;
  QWidget window;
  auto* left = new QProgressBar(&window);
  auto* right = new QProgressBar(&window);
  for (QProgressBar* bar : {left, right}) bar->setRange(0, 100);
  window.show();
  TACSLevel level(&source, left, right);
  level.Update();
  EXPECT_EQ(left->value(), 0);
  EXPECT_EQ(right->value(), 0);
  // A full tone on the left, half as loud as 40 would be on the right.
  const int rate = TACSSoundSpectrum::SampleRate;
  // Interleaved stereo: rate samples hold rate / 2 frames, half a second at SampleRate, with the
  // left channel at even indices and the right at odd ones.
  std::vector<std::int16_t> samples(rate);
  for (int i = 0; i < rate / 2; ++i) {
    const double s = std::sin(2 * std::numbers::pi * 500 * i / rate);
    samples[2 * i] = static_cast<std::int16_t>(32767 * s);
    samples[2 * i + 1] = static_cast<std::int16_t>(32767 * 0.03162 * s);  // -30 dB
  }
  source.Push(samples.data(), rate / 2);
  level.Update();
  EXPECT_EQ(left->value(), 100);
  EXPECT_NEAR(right->value(), 50, 1);
  std::vector<std::int16_t> silence(rate, 0);
  source.Push(silence.data(), rate / 2);
  // With silence the left bar falls 40 points per Update, 100 to 60 to 20 to 0, and then stays at
  // rest.
  for (int expected : {60, 20, 0, 0}) {
    level.Update();
    EXPECT_EQ(left->value(), expected);
  }
  // Percent maps 40 to 100 and 20 to 50, so a right bar near 50 means that channel measured about
  // 20.
  EXPECT_EQ(TACSLevel::Percent(40), 100);
  EXPECT_EQ(TACSLevel::Percent(20), 50);
}
