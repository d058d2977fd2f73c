#pragma once

#include <QString>

// The computer's address on its network: the first IPv4 address of an
// interface that is up and is not the loopback; empty when there is none.
// Not the host name's address, which often resolves to 127.0.1.1 here.
class TLocalAddress {
 public:
  static QString FirstIPv4();
};
