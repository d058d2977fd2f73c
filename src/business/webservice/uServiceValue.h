#pragma once

#include <QString>
#include <utility>

#include "platform/soap/uSoapClient.h"

// The answer of one service operation as its callers use it: the value, or
// the one message that says why there is none.
template <class T>
struct TServiceValue {
  bool Ok = false;
  T Value{};
  QString Error;

  static TServiceValue Success(T aValue) {
    TServiceValue v;
    v.Ok = true;
    v.Value = std::move(aValue);
    return v;
  }
  static TServiceValue Failure(QString Why) {
    TServiceValue v;
    v.Error = std::move(Why);
    return v;
  }
  static TServiceValue Failure(const TSoapResult& Result) { return Failure(Result.Error); }
};
