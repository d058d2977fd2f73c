/*
 * Wraps one SQLite prepared statement so that it is finalised when the wrapper goes out of scope;
 * a failed prepare leaves it empty, which Ok reports.
 */
#pragma once

#include <QString>
#include <sqlite3.h>

// Prepared statement, finalised on every path.
class TStatement {
 public:
  TStatement(sqlite3* Db, const char* Sql) { sqlite3_prepare_v2(Db, Sql, -1, &FStmt, nullptr); }
  ~TStatement() { sqlite3_finalize(FStmt); }
  // Not copyable: two copies would finalise one statement twice.
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  bool Ok() const { return FStmt != nullptr; }
  void Bind(int Index, const QString& Text) {
    const QByteArray utf8 = Text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when
    // Bind returns.
    sqlite3_bind_text(FStmt, Index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
  }
  void Bind(int Index, int Value) { sqlite3_bind_int(FStmt, Index, Value); }
  void Bind(int Index, qint64 Value) { sqlite3_bind_int64(FStmt, Index, Value); }
  int Step() { return sqlite3_step(FStmt); }
  QString Text(int Column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, Column));
    return text ? QString::fromUtf8(text) : QString();
  }
  int Int(int Column) const { return sqlite3_column_int(FStmt, Column); }
  qint64 Int64(int Column) const { return sqlite3_column_int64(FStmt, Column); }

 private:
  sqlite3_stmt* FStmt = nullptr;
};
