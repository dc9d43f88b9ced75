#include "server/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

std::string AddressOf(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    port = 0;
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    return text;
}

bool Poll(int sock, short events, int milliseconds) {
    pollfd entry{sock, events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, std::max(milliseconds, 0));
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

// The connection as httplib reads and writes it, buffered (httplib reads a request line byte by byte), with
// the request's deadline applied to every read.
class DeadlineStream : public httplib::Stream {
  public:
    DeadlineStream(int sock, int idleReadSeconds) : sock_(sock), idleMs_(idleReadSeconds * 1000) {}

    void StartRequest(int seconds) { deadline_ = Clock::now() + std::chrono::seconds(seconds); }
    bool HasBuffered() const { return position_ < length_; }

    bool is_readable() const override { return HasBuffered() || Poll(sock_, POLLIN, WaitMs()); }
    bool is_writable() const override { return Poll(sock_, POLLOUT, kWriteMs); }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!Poll(sock_, POLLIN, WaitMs())) return -1;
            ssize_t got;
            do {
                got = ::recv(sock_, buffer_, sizeof buffer_, 0);
            } while (got < 0 && errno == EINTR);
            if (got <= 0) return got;
            position_ = 0;
            length_ = static_cast<size_t>(got);
        }
        size_t count = std::min(size, length_ - position_);
        std::memcpy(ptr, buffer_ + position_, count);
        position_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!Poll(sock_, POLLOUT, kWriteMs)) return -1;
        ssize_t sent;
        do {
            sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip = ::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0
                 ? AddressOf(address, port)
                 : std::string();
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip = ::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0
                 ? AddressOf(address, port)
                 : std::string();
    }
    socket_t socket() const override { return sock_; }

  private:
    static constexpr int kWriteMs = 5000;

    // The wait for the next bytes: the idle limit, cut short by the request's deadline.
    int WaitMs() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        return static_cast<int>(std::clamp<long long>(left, 0, idleMs_));
    }

    int sock_;
    int idleMs_;
    Clock::time_point deadline_ = Clock::now();
    char buffer_[4096];
    size_t position_ = 0;
    size_t length_ = 0;
};

}  // namespace

GuardedHttpServer::GuardedHttpServer(Limits limits) : limits_(limits) {
    const auto workers = static_cast<size_t>(std::max(limits_.workers, 1));
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    set_keep_alive_max_count(static_cast<size_t>(std::max(limits_.keepAliveRequests, 1)));
    set_keep_alive_timeout(limits_.keepAliveSeconds);
    set_read_timeout(limits_.idleReadSeconds, 0);
    // Answers go out uncompressed: they are a few hundred bytes to a few kilobytes, and brotli at httplib's
    // level took half of an instance's time at full load. httplib compresses whatever the request accepts,
    // so the request's Accept-Encoding is dropped before routing (the request is this server's own object,
    // handed on as const only).
    set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

void GuardedHttpServer::WidenBacklog() {
    socket_t sock = svr_sock_;
    if (sock != INVALID_SOCKET) ::listen(sock, 1024);
}

bool GuardedHttpServer::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& count = open_[address];
    if (count >= limits_.connectionsPerAddress) return false;
    if (++count == limits_.connectionsPerAddress) {
        engine::Log::Warning("http: " + address + " holds " + std::to_string(count) +
                             " connections, the most one address may hold; further ones are refused");
    }
    return true;
}

void GuardedHttpServer::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(address);
    if (it != open_.end() && --it->second <= 0) open_.erase(it);
}

bool GuardedHttpServer::WaitForRequest(socket_t sock, int seconds) const {
    // In slices, so a stopping server does not wait out an idle connection.
    auto until = Clock::now() + std::chrono::seconds(seconds);
    while (svr_sock_ != INVALID_SOCKET) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        if (Poll(sock, POLLIN, static_cast<int>(std::min<long long>(left, 100)))) return true;
    }
    return false;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    // httplib writes an answer's head and body apart; without this the body waits for the client's delayed
    // acknowledgement of the head (40 ms on Linux).
    int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    DeadlineStream stream(sock, limits_.idleReadSeconds);
    std::string address;
    int port = 0;
    stream.get_remote_ip_and_port(address, port);
    bool served = false;
    if (Admit(address)) {
        size_t left = static_cast<size_t>(std::max(limits_.keepAliveRequests, 1));
        while (left > 0 && (stream.HasBuffered() || WaitForRequest(sock, limits_.keepAliveSeconds))) {
            stream.StartRequest(limits_.requestSeconds);
            bool closed = false;
            served = process_request(stream, left == 1, closed, nullptr);
            if (!served || closed) break;
            --left;
        }
        Release(address);
    } else {
        static const char kRefusal[] =
            "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        ::send(sock, kRefusal, sizeof kRefusal - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace server
