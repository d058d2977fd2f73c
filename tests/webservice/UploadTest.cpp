// The upload client against the reference service: the file arrives whole
// and unchanged in its pieces and parts, failures leave nothing behind and
// nothing doubled, and files that must not go are refused before any call.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>
#include <thread>

#include "ServiceTest.h"
#include "business/webservice/uUploadText.h"

namespace {

class Upload : public TServiceTest {
 protected:
  // Uploads Path; the progress reports, in order.
  TServiceValue<bool> Send(const QString& Path, std::vector<std::pair<int, int>>* Progress = nullptr) {
    Client().SetUploadParameters({Path, 320, 240, 1, QStringLiteral("测试")});
    std::mutex lock;
    return Client().Upload([&](int Phase, int Percent) {
      std::lock_guard guard(lock);
      if (Progress) Progress->emplace_back(Phase, Percent);
    });
  }
  QStringList UploadCalls() const {
    QStringList calls = Service->Calls();
    calls.removeAll(QStringLiteral("VWebService.ActionUser"));
    return calls;
  }

  QTemporaryDir Dir;
};

QStringList Repeat(const QString& Call, int Times) {
  QStringList calls;
  for (int i = 0; i < Times; ++i) calls << Call;
  return calls;
}

// Each size sends its pieces and parts in order, reports each step and
// arrives byte for byte; the service keeps nothing but the video.
TEST_F(Upload, FilesArriveByteIdenticalInPiecesAndPartsWithTheirProgress) {
  Start();
  const struct {
    qint64 Bytes;
    std::vector<std::pair<int, int>> Progress;
  } cases[] = {
      {1, {{1, 0}, {2, 100}}},
      {3145728, {{1, 0}, {1, 33}, {1, 66}, {2, 100}}},
      {5242880, {{1, 0}, {1, 20}, {1, 40}, {1, 60}, {1, 80}, {2, 100}}},
      {5242881, {{1, 0}, {1, 19}, {1, 39}, {1, 59}, {1, 79}, {1, 99}, {2, 50}, {2, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bytes);
    const QString file = MakeUploadFile(Dir.filePath(QStringLiteral("v%1.wmv").arg(c.Bytes)), c.Bytes);
    ASSERT_TRUE(Client().ClearUploadFile().Value);
    Service->ClearCalls();
    std::vector<std::pair<int, int>> progress;
    const TServiceValue<bool> done = Send(file, &progress);
    ASSERT_TRUE(done.Ok) << done.Error.toStdString();
    EXPECT_EQ(progress, c.Progress);
    const int pieces = int((c.Bytes + 1048575) / 1048576);
    const int parts = TUploadTVFileService::PartCount(c.Bytes);
    EXPECT_EQ(UploadCalls(), QStringList{"UploadTVFileService.InitUpload"} +
                                 Repeat("UploadTVFileService.UploadEC2", pieces) +
                                 QStringList{"UploadTVFileService.InitUploadFileToS3MultiPart"} +
                                 Repeat("UploadTVFileService.UploadFileToS3MultiPart", parts) +
                                 QStringList{"UploadTVFileService.CompleteUploadFileToS3MultiPart"});
    const QStringList videos = Service->UploadedVideos();
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(Md5(videos[0]), Md5(file));
    EXPECT_EQ(Service->UploadFiles(), videos);
    EXPECT_EQ(Client().UploadFileCountSize(), c.Bytes);
  }
  EXPECT_EQ(TUploadTVFileService::PartCount(5242880), 1);
  EXPECT_EQ(TUploadTVFileService::PartCount(5242881), 2);
}

// A service failure at any step fails the upload with a message; the
// client stays usable, and trying again sends the file once, not twice.
TEST_F(Upload, AFailureAnywhereFailsTheUploadAndTryingAgainSendsTheFileOnce) {
  const struct {
    const char* Fault;
    const char* LastCall;
  } cases[] = {
      {"InitUpload=garbage", "InitUpload"},
      {"UploadEC2=fault@2", "UploadEC2"},
      {"UploadEC2=drop@2", "UploadEC2"},
      {"InitUploadFileToS3MultiPart=empty", "InitUploadFileToS3MultiPart"},
      {"UploadFileToS3MultiPart=empty@1", "UploadFileToS3MultiPart"},
      {"CompleteUploadFileToS3MultiPart=fault@1", "CompleteUploadFileToS3MultiPart"},
  };
  const QString file = MakeUploadFile(Dir.filePath(QStringLiteral("v.wmv")), 3 * 1048576 + 7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fault);
    Start({QStringLiteral("--fault"), QString::fromLatin1(c.Fault)});
    const TServiceValue<bool> failed = Send(file);
    EXPECT_FALSE(failed.Ok);
    EXPECT_FALSE(failed.Error.isEmpty());
    EXPECT_EQ(UploadCalls().last(), QStringLiteral("UploadTVFileService.") + c.LastCall);
    EXPECT_TRUE(Service->UploadedVideos().isEmpty());
    if (QString::fromLatin1(c.Fault).contains('@')) {
      // Straight again, without asking the service to forget first: the
      // new upload starts its copy afresh.
      const TServiceValue<bool> again = Send(file);
      ASSERT_TRUE(again.Ok) << again.Error.toStdString();
      ASSERT_EQ(Service->UploadedVideos().size(), 1);
      EXPECT_EQ(Md5(Service->UploadedVideos()[0]), Md5(file));
      EXPECT_EQ(Service->UploadFiles(), Service->UploadedVideos());
    } else {
      EXPECT_TRUE(Client().GetAllowUploadSize().Ok);
      EXPECT_TRUE(Client().DeleteUploadTempFile().Ok);
      EXPECT_TRUE(Service->UploadFiles().isEmpty()) << Service->UploadFiles().join(' ').toStdString();
    }
  }
}

// Nothing is sent of a file that is missing, empty, being recorded, locked
// by its writer or beyond the service's 32-bit positions.
TEST_F(Upload, FilesThatMustNotGoAreRefusedBeforeAnyCall) {
  Start();
  const QString recorded = MakeUploadFile(Dir.filePath(QStringLiteral("rec.wmv")), 1000);
  const QString growing = MakeUploadFile(Dir.filePath(QStringLiteral("rec.wmv.recording")), 10);
  const QString locked = MakeUploadFile(Dir.filePath(QStringLiteral("locked.wmv")), 1000);
  const QString empty = MakeUploadFile(Dir.filePath(QStringLiteral("empty.wmv")), 0);
  const QString huge = Dir.filePath(QStringLiteral("huge.wmv"));
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 31));
  }
  // The recorder's lock on the file it writes, taken by another process's
  // descriptor here.
  const int growingFd = ::open(QFile::encodeName(growing).constData(), O_RDONLY);
  const int lockedFd = ::open(QFile::encodeName(locked).constData(), O_RDONLY);
  ASSERT_EQ(::flock(growingFd, LOCK_EX), 0);
  ASSERT_EQ(::flock(lockedFd, LOCK_EX), 0);
  const QString inUse = QStringLiteral("不能上传正在使用中的视频，请重新选择视频文件!");
  const struct {
    QString Path;
    QString Message;
  } cases[] = {
      {Dir.filePath(QStringLiteral("none.wmv")), QStringLiteral("请选择上传的视频文件!")},
      {empty, QStringLiteral("视频文件是空的,请重新选择视频文件!")},
      {recorded, inUse},
      {locked, inUse},
      {huge, QStringLiteral("视频文件超过2G,不能上传!")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    EXPECT_EQ(TUploadTVFileService::Refusal(c.Path), c.Message);
    const TServiceValue<bool> r = Send(c.Path);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, c.Message);
  }
  EXPECT_TRUE(Service->Calls().isEmpty()) << Service->Calls().join(' ').toStdString();
  ::close(growingFd);
  ::close(lockedFd);
  EXPECT_TRUE(TUploadTVFileService::Refusal(recorded).isEmpty());
  EXPECT_TRUE(TUploadTVFileService::Refusal(locked).isEmpty());
  EXPECT_EQ(TUploadTVFileService::Refusal(QStringLiteral("   ")), QStringLiteral("请选择上传的视频文件!"));
}

// Cancelling ends a call the service holds up within moments, and the
// service then forgets what it had of the upload.
TEST_F(Upload, CancelEndsTheUploadSoonAndTheServiceForgetsItsPieces) {
  Start({QStringLiteral("--fault"), QStringLiteral("UploadEC2=delay@2")});
  const QString file = MakeUploadFile(Dir.filePath(QStringLiteral("v.wmv")), 3 * 1048576);
  TServiceValue<bool> result;
  std::thread worker([&] { result = Send(file); });
  const bool held = QTest::qWaitFor(
      [&] { return Service->Calls().count(QStringLiteral("UploadTVFileService.UploadEC2")) == 2; },
      15000);
  Client().CancelUpload();
  worker.join();
  ASSERT_TRUE(held);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, QStringLiteral("已取消"));
  EXPECT_TRUE(Client().DeleteUploadTempFile().Ok);
  EXPECT_TRUE(Service->UploadFiles().isEmpty());
  // The held piece lands after the forgetting and is not kept either.
  QTest::qWait(11000);
  EXPECT_TRUE(Service->UploadFiles().isEmpty());
  // The next upload goes through.
  const TServiceValue<bool> next = Send(file);
  ASSERT_TRUE(next.Ok) << next.Error.toStdString();
  EXPECT_EQ(Md5(Service->UploadedVideos().value(0)), Md5(file));
}

// The channel lists uploads newest first, takes an edited list (order and
// subjects, leaving out what was deleted) and clears.
TEST_F(Upload, TheChannelListsUploadsNewestFirstAndTakesTheEditedList) {
  Start();
  for (const char* name : {"A", "B", "C"}) {
    Client().SetUploadParameters({MakeUploadFile(Dir.filePath(QLatin1String(name)), 100), 320, 240,
                                  2, QLatin1String(name)});
    ASSERT_TRUE(Client().Upload({}).Ok);
  }
  auto list = Client().GetUploadFileList();
  ASSERT_TRUE(list.Ok);
  ASSERT_EQ(list.Value.size(), 3u);
  EXPECT_EQ(list.Value[0].ChannelSummary, QStringLiteral("C"));
  EXPECT_EQ(list.Value[2].ChannelSummary, QStringLiteral("A"));
  EXPECT_EQ(list.Value[0].CategoryTitle, QStringLiteral("娱乐"));
  EXPECT_NEAR(list.Value[0].FileSize, 100.0 / 1048576, 1e-4);
  const auto size = Client().GetUploadSizeInfo();
  ASSERT_TRUE(size.Ok);
  EXPECT_EQ(size.Value.TotalUploadFileSize, 1024);

  // Keep A first, then C, retitled; B goes.
  std::vector<TUploadFileInfo> edited{list.Value[2], list.Value[0]};
  edited[0].FileIndex = 2;
  edited[1].FileIndex = 1;
  edited[1].ChannelSummary = QStringLiteral("新主题");
  ASSERT_TRUE(Client().SetUploadFileList(edited).Value);
  list = Client().GetUploadFileList();
  ASSERT_EQ(list.Value.size(), 2u);
  EXPECT_EQ(list.Value[0].ChannelSummary, QStringLiteral("A"));
  EXPECT_EQ(list.Value[1].ChannelSummary, QStringLiteral("新主题"));
  EXPECT_EQ(Service->UploadedVideos().size(), 2);

  // A list naming a video that is not in the channel changes nothing.
  edited[0].ID = QStringLiteral("../../elsewhere");
  EXPECT_FALSE(Client().SetUploadFileList(edited).Value);
  EXPECT_EQ(Client().GetUploadFileList().Value.size(), 2u);

  ASSERT_TRUE(Client().ClearUploadFile().Value);
  EXPECT_TRUE(Client().GetUploadFileList().Value.empty());
  EXPECT_TRUE(Service->UploadedVideos().isEmpty());
}

// What the windows and the command line say about sizes, subjects and the
// progress bar.
TEST(UploadText, SubjectsSizesAndTheBarFollowTheirRules) {
  const struct {
    QString Subject;
    QString Refusal;
  } subjects[] = {
      {QString(50, QChar(0x4e2d)), {}},
      {QString(51, QChar(0x4e2d)), QStringLiteral("主题不能超过50个字!")},
      {QString(100, QLatin1Char('a')), {}},
      {QString(101, QLatin1Char('a')), QStringLiteral("主题不能超过50个字!")},
      {QStringLiteral("   "), QStringLiteral("主题不能为空!")},
      {QString(), QStringLiteral("主题不能为空!")},
  };
  for (const auto& c : subjects) EXPECT_EQ(TUploadText::Refusal(c.Subject), c.Refusal) << c.Subject.size();
  EXPECT_EQ(TUploadText::AnsiBytes(QStringLiteral("a中b")), 4);

  EXPECT_EQ(TUploadText::Megabytes(qint64(3145728)), QStringLiteral("3.00"));
  EXPECT_EQ(TUploadText::Megabytes(3.999), QStringLiteral("3.99"));
  EXPECT_EQ(TUploadText::Megabytes(0.29), QStringLiteral("0.29"));
  EXPECT_EQ(TUploadText::Megabytes(qint64(1)), QStringLiteral("0.00"));

  const struct {
    int Phase, Percent, Bar;
  } bars[] = {{1, 0, 0}, {1, 33, 16}, {1, 66, 33}, {1, 100, 50}, {2, 50, 75}, {2, 100, 100}};
  for (const auto& b : bars) EXPECT_EQ(TUploadText::BarPosition(b.Phase, b.Percent), b.Bar);
}

}  // namespace
