#pragma once

#include <QString>

class TStringEx {
 public:
  // The port at the end of an address such as "mms://host:8080": the digits
  // after the last colon that forms a valid port, scanning from the right;
  // 0 when there is none.
  static int GetCommInTVAdress(const QString& TVAdress);
};
