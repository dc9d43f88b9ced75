#pragma once

namespace server {

// How far the HTTP server lets one client hold it (see GuardedHttpServer); the command line sets the first
// three.
struct ConnectionLimits {
    int workers = 256;               // requests served at once
    int connectionsPerAddress = 32;  // connections one client address may hold
    int requestSeconds = 10;         // for the request line, headers and body together
    int idleReadSeconds = 5;
    int keepAliveSeconds = 5;
    int keepAliveRequests = 100;
};

}  // namespace server
