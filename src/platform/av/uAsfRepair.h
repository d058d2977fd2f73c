#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/av/uAvResult.h"

// Makes a whole file of a recording that never finished. Such a file has
// the header of an empty recording and no index, but its data packets are
// there up to the last moment (TAsfWriter writes them out as they are
// made). The packets are read with FFmpeg's ASF demuxer and written again
// with its muxer, which rebuilds the header and the index; the damaged end
// (the packet being written when the program died) is left out, as is
// anything after the first packet that does not decode. The repaired copy
// is decoded in full before it replaces anything: until then the original
// stays as it was.
class TAsfRepair {
 public:
  struct TReport {
    double Seconds = 0;  // from the first packet to the end of the last
    std::int64_t VideoFrames = 0;
    std::int64_t AudioFrames = 0;
  };

  // An ASF file whose header was never finished (it counts no data packets
  // though packets follow it).
  static bool IsUnfinished(const QString& file);
  // Repairs source into target (the same path repairs a file in place);
  // source is removed once the repaired target decodes. Cancelled is asked
  // between packets: a cancelled repair leaves everything as it was.
  static TAvResult Repair(const QString& source, const QString& target, TReport* report = nullptr,
                          const std::function<bool()>& cancelled = {});
  // Decodes every packet of file; fails at the first error.
  static TAvResult Verify(const QString& file, TReport* report = nullptr,
                          const std::function<bool()>& cancelled = {});
};
