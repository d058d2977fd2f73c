#pragma once

namespace httplib {
class Server;
}
class TServiceStore;

// The service's web pages the program links to: making an account, a
// forgotten password, a channel's page. Plain HTML, enough to be followed.
class TServicePages {
 public:
  static void Install(httplib::Server& Server, TServiceStore& Store);
};
