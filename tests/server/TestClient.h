#pragma once
#include <httplib.h>

#include "TestServer.h"

namespace server::test {

// An HTTP client of the test server, with short time-outs. Only the tests that speak HTTP themselves take
// this header, and cpp-httplib with it.
inline httplib::Client ClientOf(const TestServer& server) {
    httplib::Client client("127.0.0.1", server.Port());
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

}  // namespace server::test
