/*
 * Writes and reads exact file bytes and produces or checks text encodings for the settings tests.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

// Small helpers to put exact bytes into a settings file and read them back.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Throws so a test cannot go on with a file it failed to create.
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write test file");
  file.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A missing or unreadable file reads as empty.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline QString ReadText(const QString& path) {
  return QString::fromUtf8(ReadBytes(path));
}

inline QByteArray EncodeGB18030(const QString& text) {
  QStringEncoder encoder("GB18030");
  return encoder.encode(text);
}

// The whole buffer is decoded and the text thrown away; only the decoder's error flag counts.
inline bool IsValidUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::Utf8);
  [[maybe_unused]] const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}
