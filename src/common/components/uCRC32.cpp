#include "common/components/uCRC32.h"

#include <zlib.h>

#include <QFile>
#include <vector>

std::uint32_t UpdateCRC32(std::uint32_t InitCRC, const void* Buffer, std::size_t BufferLength) {
  if (BufferLength == 0) return InitCRC;  // zlib answers a null buffer with its initial value
  // zlib complements on the way in and out; undo both to keep the raw register.
  const auto crc = crc32_z(~InitCRC & 0xFFFFFFFFu, static_cast<const Bytef*>(Buffer), BufferLength);
  return ~static_cast<std::uint32_t>(crc);
}

std::optional<std::uint32_t> ComputeFileCRC32(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  constexpr qint64 csBlockSize = 32768;
  std::vector<char> block(csBlockSize);
  std::uint32_t crc = 0xFFFFFFFFu;
  for (;;) {
    const qint64 count = file.read(block.data(), csBlockSize);
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    crc = UpdateCRC32(crc, block.data(), static_cast<std::size_t>(count));
  }
  return ~crc;
}
