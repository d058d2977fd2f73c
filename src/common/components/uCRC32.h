#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

// The standard CRC-32 (reflected polynomial 0xEDB88320).
//
// UpdateCRC32 folds a buffer into a running CRC register without the initial
// and final complement, so that a caller can feed a file piece by piece:
//   crc = 0xFFFFFFFF; crc = UpdateCRC32(crc, ...)...; result = ~crc.
std::uint32_t UpdateCRC32(std::uint32_t InitCRC, const void* Buffer, std::size_t BufferLength);

// The CRC-32 of a whole file (initial value 0xFFFFFFFF, final complement),
// read in blocks of 32768 bytes; "123456789" gives 0xCBF43926. Empty when the
// file cannot be opened or read, so that two unreadable files never look
// alike.
std::optional<std::uint32_t> ComputeFileCRC32(const QString& FileName);
