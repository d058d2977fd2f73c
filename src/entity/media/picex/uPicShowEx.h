#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

// Plays one picture transition: from the picture shown to the next one, in
// one of the 150 numbered styles. Its state is a function of the clock it
// is given: a transition started at time s is Progress() = (now - s) /
// Duration() percent done and no longer Busy() once that reaches 100. So
// the design panel, which repaints every 20 ms, and the recording, which
// asks at each sample, see the same frame for the same moment, and nothing
// has to tick for a transition to end.
//
// GUI thread (the render state takes copies of FrameAt's inputs).
class TPicShowEx {
 public:
  // Milliseconds on a monotonic clock.
  using TClock = std::function<std::int64_t()>;
  static constexpr int DefaultDuration = 1000;  // ms

  // aClock: nullptr is the steady clock.
  explicit TPicShowEx(TClock aClock = nullptr);

  // A style above 150 (such as -1 taken as a byte) or below 0 is ignored
  // and the previous style stays.
  void SetStyle(int Value);
  int Style() const { return FStyle; }
  // false: style 0, pictures change directly.
  void EnableEffect(bool Enable);
  bool EffectEnabled() const { return FEnabled && FStyle >= 1; }
  void SetDuration(int Ms);
  int Duration() const { return FDuration; }

  // Starts a transition from From to To at now (a running one is replaced).
  // Without an effect the transition is over at once.
  void Execute(const QImage& From, const QImage& To);
  // Ends a running transition: the target is shown.
  void Stop();

  bool Busy() const { return BusyAt(Now()); }
  bool BusyAt(std::int64_t Ms) const;
  // 0 to 100.
  int Progress() const { return static_cast<int>(ProgressAt(Now())); }
  double ProgressAt(std::int64_t Ms) const;
  std::int64_t Now() const;
  std::int64_t StartTime() const { return FStart; }

  const QImage& Source() const { return FFrom; }
  const QImage& Target() const { return FTo; }
  // What the transition shows at Ms (the target once it is over).
  QImage FrameAt(std::int64_t Ms) const;
  QImage Frame() const { return FrameAt(Now()); }

 private:
  TClock FClock;
  int FStyle = 0;
  bool FEnabled = true;
  int FDuration = DefaultDuration;
  bool FRunning = false;
  std::int64_t FStart = 0;
  QImage FFrom;
  QImage FTo;
};
