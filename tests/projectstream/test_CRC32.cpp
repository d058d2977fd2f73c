/*
 * Checks the CRC-32 helpers against the standard check value and zlib. UpdateCRC32 folds bytes
 * into a raw register that the caller starts at all ones and complements at the end.
 * ComputeFileCRC32 reads a file in blocks and returns the finished value, or no value when the
 * path cannot be read.
 */
#include <gtest/gtest.h>

#include <zlib.h>
#include <QFile>
#include <QTemporaryDir>

#include "common/components/uCRC32.h"

namespace {

QString WriteFile(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Data) {
  const QString path = Dir.filePath(Name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Data);
  return path;
}

TEST(CRC32, StandardCheckValues) {
  const QByteArray check = "123456789";
  // The raw register: no final complement.
  EXPECT_EQ(UpdateCRC32(0xFFFFFFFFu, check.constData(), check.size()), ~0xCBF43926u);
  // A zero-length update with a null pointer leaves the register as it was.
  EXPECT_EQ(UpdateCRC32(0x12345678u, nullptr, 0), 0x12345678u);

  QTemporaryDir dir;
  EXPECT_EQ(ComputeFileCRC32(WriteFile(dir, "check", check)), 0xCBF43926u);
  // An empty file yields 0, the complement of the untouched starting register.
  EXPECT_EQ(ComputeFileCRC32(WriteFile(dir, "empty", {})), 0u);
}

TEST(CRC32, FileReadInBlocksMatchesOneRun) {
  // Sizes around the 32768-byte block, so that block joins are exercised.
  QByteArray data;
  for (int i = 0; i < 32768 * 3 + 17; ++i) data.append(char((i * 131) ^ (i >> 7)));
  QTemporaryDir dir;
  // The full data is 98321 bytes; the sizes are one byte short of a block, exactly one block, one
  // byte past it, and three blocks plus 17.
  for (qsizetype size : {qsizetype(32767), qsizetype(32768), qsizetype(32769), data.size()}) {
    const QByteArray part = data.left(size);
    const auto expected = std::uint32_t(
        crc32(0, reinterpret_cast<const Bytef*>(part.constData()), uInt(part.size())));
    EXPECT_EQ(ComputeFileCRC32(WriteFile(dir, QString::number(size), part)), expected) << size;

    // Folding the pieces one after the other gives the same register.
    std::uint32_t crc = 0xFFFFFFFFu;
    // 1000-byte pieces cross block joins at other offsets; 32769 bytes, for instance, fold as 32
    // full pieces and one of 769.
    for (qsizetype at = 0; at < part.size(); at += 1000)
      crc = UpdateCRC32(crc, part.constData() + at,
                        std::size_t(std::min<qsizetype>(1000, part.size() - at)));
    EXPECT_EQ(~crc, expected) << size;
  }
}

TEST(CRC32, ChangedByteChangesTheValue) {
  QTemporaryDir dir;
  QByteArray data(5000, 'a');
  const auto before = ComputeFileCRC32(WriteFile(dir, "a", data));
  data[4321] = 'b';
  const auto after = ComputeFileCRC32(WriteFile(dir, "b", data));
  // Both files were readable, so both optionals hold values before they are compared.
  ASSERT_TRUE(before && after);
  EXPECT_NE(*before, *after);
}

TEST(CRC32, UnreadableFileHasNoValue) {
  QTemporaryDir dir;
  EXPECT_FALSE(ComputeFileCRC32(dir.filePath("missing")).has_value());
  // A folder cannot be read as a file.
  EXPECT_FALSE(ComputeFileCRC32(dir.path()).has_value());  // a folder
}

}  // namespace
