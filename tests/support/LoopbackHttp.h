/*
 * Serves canned replies from a thread of its own, started by the constructor and joined by the
 * destructor. That thread takes one connection at a time: it reads up to the blank line after the
 * headers, looks the path up in m_routes, waits out the delay, answers and closes. A slow reply
 * therefore holds up the requests behind it.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

/// A tiny HTTP server on 127.0.0.1 for tests: each path answers with its status, headers and body, after a delay.
/// Nothing leaves the machine.
class LoopbackHttp {
public:
    struct Reply {
        int status = 200;
        std::string headers; ///< Lines ending in "\r\n".
        std::string body;
        double delay = 0;
    };

    explicit LoopbackHttp(std::map<std::string, Reply> routes) : m_routes(std::move(routes)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The port was left at 0, so the system picked a free one; it is read back here for url().
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_socket, 8);
        m_thread = std::thread([this] { serve(); });
    }
    LoopbackHttp(const LoopbackHttp&) = delete;
    ~LoopbackHttp() {
        // The flag goes up first so that a delayed reply stops waiting; the shutdown then wakes a
        // blocked accept, whose failure ends serve() and lets the join return.
        m_stopping = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void serve() {
        while (!m_stopping) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, size_t(got));
            }
            const size_t start = request.find(' ') + 1;
            // In "GET /song HTTP/1.1" the path starts at 4 and the next space is at 9, which gives
            // "/song". A query string would count as part of the path.
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const auto found = m_routes.find(path);
            const Reply reply = found == m_routes.end() ? Reply{404, "", "not here"} : found->second;
            // Sleeps in steps of 50 ms to notice m_stopping soon; a delay of 0.12 s becomes three
            // steps, 0.15 s.
            for (double waited = 0; waited < reply.delay && !m_stopping; waited += 0.05)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                                       " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                       "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    // Not changed once the thread runs, so it is read without a lock.
    std::map<std::string, Reply> m_routes;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
