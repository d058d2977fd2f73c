#pragma once

#include <QString>

// The outcome of a media operation that can fail: success, or a message
// that says what went wrong in words the caller can pass on.
class TAvResult {
 public:
  static TAvResult Success() { return TAvResult(true, QString()); }
  static TAvResult Failure(const QString& message) { return TAvResult(false, message); }

  bool Ok() const { return FOk; }
  const QString& Message() const { return FMessage; }
  explicit operator bool() const { return FOk; }

 private:
  TAvResult(bool ok, const QString& message) : FOk(ok), FMessage(message) {}

  bool FOk;
  QString FMessage;
};
