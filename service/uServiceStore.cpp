/*
 * Keeps accounts and uploaded videos in two SQLite tables behind one connection. Each public
 * method takes FLock, prepares one statement, binds its parameters by position and steps it once,
 * or until the rows run out in Videos. Account reads the columns in kColumns order and packs the
 * salt and hash into Password; Check splits them again and compares a fresh hash. Check takes the
 * lock only inside Account. When opening fails, FDb is null and FError holds the message.
 */
#include "uServiceStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>

#include "uSqlStatement.h"

namespace {

// Passwords are kept salted and hashed; the service never needs them back.
QString hashPassword(const QString& Salt, const QString& Password) {
  // SHA-256 over the UTF-8 of salt, a colon and the password, returned as 64 lowercase hex
  // characters.
  return QString::fromLatin1(
      QCryptographicHash::hash((Salt + QLatin1Char(':') + Password).toUtf8(),
                               QCryptographicHash::Sha256)
          .toHex());
}

// Account reads these by position, from 0 for user_id to 10 for access_count, so the order here
// and the indexes there must change together.
constexpr const char* kColumns =
    "user_id, salt, password_hash, user_name, email, login_id, playing_state, "
    "channel_category, channel_summary, tv_address, access_count";

}  // namespace

TServiceStore::TServiceStore(const QString& File) {
  const QByteArray path = QFile::encodeName(File);
  // On failure sqlite3_open may still return a handle, whose message is read before it is closed;
  // a null handle means no memory could be had. Closing a null handle does nothing.
  if (sqlite3_open(path.constData(), &FDb) != SQLITE_OK) {
    FError = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QStringLiteral("out of memory");
    sqlite3_close(FDb);
    FDb = nullptr;
    return;
  }
  // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(FDb, 5000);
  // Makes each table only if it is missing, so an existing table is left as it is.
  if (!exec("CREATE TABLE IF NOT EXISTS accounts ("
            " user_id TEXT PRIMARY KEY, salt TEXT NOT NULL, password_hash TEXT NOT NULL,"
            " user_name TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '',"
            " login_id TEXT NOT NULL DEFAULT '', playing_state INTEGER NOT NULL DEFAULT 0,"
            " channel_category INTEGER NOT NULL DEFAULT 0,"
            " channel_summary TEXT NOT NULL DEFAULT '', tv_address TEXT NOT NULL DEFAULT '',"
            " access_count INTEGER NOT NULL DEFAULT 0)") ||
      !exec("CREATE TABLE IF NOT EXISTS videos ("
            " id TEXT PRIMARY KEY, user_id TEXT NOT NULL, file_index INTEGER NOT NULL,"
            " size_bytes INTEGER NOT NULL, category INTEGER NOT NULL, summary TEXT NOT NULL,"
            " upload_time TEXT NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL)")) {
    // FError keeps exec's message and IsOpen then reports false.
    sqlite3_close(FDb);
    FDb = nullptr;
  }
}

TServiceStore::~TServiceStore() {
  if (FDb) sqlite3_close(FDb);
}

// SQLite allocates the message and it is released with sqlite3_free, which ignores null.
bool TServiceStore::exec(const char* Sql) {
  char* message = nullptr;
  if (sqlite3_exec(FDb, Sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  FError = QString::fromUtf8(message ? message : "error");
  sqlite3_free(message);
  return false;
}

bool TServiceStore::AddAccount(const QString& UserID, const QString& Password) {
  std::lock_guard lock(FLock);
  // The salt is 64 random bits in unpadded hex, so its length varies. It never contains '$', and
  // Check relies on that to split salt from hash.
  const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
  TStatement s(FDb,
               "INSERT INTO accounts (user_id, salt, password_hash, user_name) VALUES (?,?,?,?)");
  if (!s.Ok()) return false;
  s.Bind(1, UserID);
  s.Bind(2, salt);
  s.Bind(3, hashPassword(salt, Password));
  // The user name starts out equal to the user id.
  s.Bind(4, UserID);
  // A user id that already exists breaks the primary key, so the insert fails and the message
  // lands in FError.
  if (s.Step() == SQLITE_DONE) return true;
  FError = QString::fromUtf8(sqlite3_errmsg(FDb));
  return false;
}

std::optional<TServiceStore::TAccount> TServiceStore::Account(const QString& UserID) {
  std::lock_guard lock(FLock);
  TStatement s(FDb, (QByteArray("SELECT ") + kColumns + " FROM accounts WHERE user_id = ?")
                        .constData());
  if (!s.Ok()) return std::nullopt;
  s.Bind(1, UserID);
  // No row and a failed statement both give nullopt.
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  TAccount a;
  a.UserID = s.Text(0);
  a.Password = s.Text(1) + QLatin1Char('$') + s.Text(2);  // salt$hash, never the password
  a.UserName = s.Text(3);
  a.Email = s.Text(4);
  a.LoginID = s.Text(5);
  a.PlayingState = s.Int(6);
  a.ChannelCategoryIndex = s.Int(7);
  a.ChannelSummary = s.Text(8);
  a.TVAddress = s.Text(9);
  a.AccessCount = s.Int(10);
  return a;
}

std::optional<TServiceStore::TAccount> TServiceStore::Check(const QString& UserID,
                                                            const QString& Password) {
  std::optional<TAccount> account = Account(UserID);
  if (!account) return std::nullopt;
  // The salt is the text before the first '$' and the hash is everything after it, so "1a2b$9f00"
  // splits into "1a2b" and "9f00".
  const QString salt = account->Password.section(QLatin1Char('$'), 0, 0);
  const QString hash = account->Password.section(QLatin1Char('$'), 1);
  if (hashPassword(salt, Password) != hash) return std::nullopt;
  return account;
}

// Writes every field except the salt and hash, keyed by user id. An id with no row changes
// nothing, yet still steps to SQLITE_DONE and returns true.
bool TServiceStore::Update(const TAccount& A) {
  std::lock_guard lock(FLock);
  TStatement s(FDb,
               "UPDATE accounts SET user_name = ?, email = ?, login_id = ?, playing_state = ?,"
               " channel_category = ?, channel_summary = ?, tv_address = ?, access_count = ?"
               " WHERE user_id = ?");
  if (!s.Ok()) return false;
  s.Bind(1, A.UserName);
  s.Bind(2, A.Email);
  s.Bind(3, A.LoginID);
  s.Bind(4, A.PlayingState);
  s.Bind(5, A.ChannelCategoryIndex);
  s.Bind(6, A.ChannelSummary);
  s.Bind(7, A.TVAddress);
  s.Bind(8, A.AccessCount);
  s.Bind(9, A.UserID);
  return s.Step() == SQLITE_DONE;
}

bool TServiceStore::AddVideo(const TVideo& V) {
  std::lock_guard lock(FLock);
  TStatement s(FDb,
               "INSERT INTO videos (id, user_id, file_index, size_bytes, category, summary,"
               " upload_time, width, height) VALUES (?,?,?,?,?,?,?,?,?)");
  if (!s.Ok()) return false;
  s.Bind(1, V.ID);
  s.Bind(2, V.UserID);
  s.Bind(3, V.FileIndex);
  s.Bind(4, V.SizeBytes);
  s.Bind(5, V.Category);
  s.Bind(6, V.Summary);
  s.Bind(7, V.UploadTime);
  s.Bind(8, V.Width);
  s.Bind(9, V.Height);
  return s.Step() == SQLITE_DONE;
}

std::vector<TServiceStore::TVideo> TServiceStore::Videos(const QString& UserID) {
  std::lock_guard lock(FLock);
  std::vector<TVideo> videos;
  TStatement s(FDb,
               "SELECT id, user_id, file_index, size_bytes, category, summary, upload_time,"
               " width, height FROM videos WHERE user_id = ? ORDER BY file_index DESC, rowid");
  if (!s.Ok()) return videos;
  s.Bind(1, UserID);
  while (s.Step() == SQLITE_ROW) {
    TVideo v;
    v.ID = s.Text(0);
    v.UserID = s.Text(1);
    v.FileIndex = s.Int(2);
    v.SizeBytes = s.Int64(3);
    v.Category = s.Int(4);
    v.Summary = s.Text(5);
    v.UploadTime = s.Text(6);
    v.Width = s.Int(7);
    v.Height = s.Int(8);
    videos.push_back(std::move(v));
  }
  return videos;
}

bool TServiceStore::UpdateVideo(const TVideo& V) {
  std::lock_guard lock(FLock);
  // Only the place and the summary change; the size, category and time stay as added.
  TStatement s(FDb, "UPDATE videos SET file_index = ?, summary = ? WHERE id = ?");
  if (!s.Ok()) return false;
  s.Bind(1, V.FileIndex);
  s.Bind(2, V.Summary);
  s.Bind(3, V.ID);
  return s.Step() == SQLITE_DONE;
}

bool TServiceStore::DeleteVideo(const QString& ID) {
  std::lock_guard lock(FLock);
  TStatement s(FDb, "DELETE FROM videos WHERE id = ?");
  if (!s.Ok()) return false;
  s.Bind(1, ID);
  return s.Step() == SQLITE_DONE;
}
