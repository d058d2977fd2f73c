#pragma once

#include <QString>

// Whether a TCP connection to IP:Port reaches this computer: listens on
// Port itself and tries to connect within 500 ms. Used before live
// publishing to tell whether viewers from outside could get in.
class TCheckPort {
 public:
  bool Check();

  QString IP;
  int Port = 0;
  bool IsOk = false;
};
