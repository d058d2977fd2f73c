#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (the file, font and message dialogs, the standard buttons)
// in the user's language: Simplified Chinese, from Qt's own catalogue.
class TQtTranslations {
 public:
  // Loads "qtbase_zh_CN" from Qt's translations folder into App. Returns the
  // translator (App owns it), or nullptr when the catalogue is not installed;
  // the dialogs then stay in English and the log says why.
  static QTranslator* Install(QCoreApplication& App);
  // Before the application is made: Chinese as the default locale, and
  // dates in Qt's dialogs in Chinese too unless the user chose a time locale.
  static void PrepareLocale();
};
