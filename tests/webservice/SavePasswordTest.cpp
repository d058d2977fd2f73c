#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "business/webservice/uSavePassword.h"
#include "common/components/uEncryptString_AES.h"

namespace {

// The line's length follows the blocks: 16 hex digits of length, 32 per
// started block of 16 bytes; and it reads back.
TEST(SavePassword, TheLineHasOneBlockPerSixteenBytesAndReadsBack) {
  const struct {
    QString Password;
    int HexDigits;
  } cases[] = {
      {QString(), 16},
      {QStringLiteral("abcde"), 16 + 32},
      {QString(16, QLatin1Char('x')), 16 + 32},
      {QString(17, QLatin1Char('x')), 16 + 64},
      {QStringLiteral("密码五个字"), 16 + 32},  // 10 bytes in GBK
  };
  const TEncryptString_AES aes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Password.toStdString());
    const QByteArray line = aes.Encrypt(c.Password);
    EXPECT_EQ(line.size(), c.HexDigits);
    EXPECT_EQ(line, line.toUpper());
    QString back;
    EXPECT_TRUE(aes.Decrypt(line, back));
    EXPECT_EQ(back, c.Password);
  }
}

// A line written with the old built-in phrase still reads with the default
// key; another key, bad hex or a length past the blocks give nothing.
TEST(SavePassword, OnlyTheRightKeyAndAWellFormedLineGiveAPassword) {
  const QByteArray line = TEncryptString_AES().Encrypt(QStringLiteral("secret1"));
  QString password;
  EXPECT_TRUE(TEncryptString_AES(QStringLiteral("PLXHANU738465RW")).Decrypt(line, password));
  EXPECT_EQ(password, QStringLiteral("secret1"));
  const struct {
    const char* Case;
    QString Key;
    QByteArray Line;
  } bad[] = {
      {"other key", QStringLiteral("another phrase"), line},
      {"not hex", QString::fromLatin1(TEncryptString_AES::csDefaultKey), "ZZ" + line.mid(2)},
      {"odd length", QString::fromLatin1(TEncryptString_AES::csDefaultKey), line.left(line.size() - 1)},
      {"length past the blocks", QString::fromLatin1(TEncryptString_AES::csDefaultKey),
       "FF" + line.mid(2)},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.Case);
    QString out = QStringLiteral("stale");
    EXPECT_FALSE(TEncryptString_AES(c.Key).Decrypt(c.Line, out));
    EXPECT_TRUE(out.isEmpty());
  }
}

// The file is its owner's alone, even where an older one was readable by
// all; deleting forgets the password.
TEST(SavePassword, TheFileIsReadableByItsOwnerAloneAndCanBeForgotten) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("eps.dat"));
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("00\r\n");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
  TSavePassword store(file, QString::fromLatin1(TEncryptString_AES::csDefaultKey));
  ASSERT_TRUE(store.SavePassword(QStringLiteral("secret1"))) << store.Error().toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_FALSE(bytes.contains("secret1"));
  EXPECT_EQ(store.GetPassword(), QStringLiteral("secret1"));
  store.DeletePassword();
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(store.GetPassword().isEmpty());
}

}  // namespace
