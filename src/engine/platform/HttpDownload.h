#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Fetches an HTTP or HTTPS address into a file on a worker thread, following redirects, within a time-out and a
/// size cap. Start it on the main thread and poll `done()`; the file is whole once it reports success.
class HttpDownload {
public:
    struct Result {
        bool ok = false;
        int status = 0;          ///< The HTTP status, 0 when none came.
        std::string error;       ///< Why it failed, in English; empty on success.
        std::string contentType; ///< The response's own headers, as sent.
        std::string contentDisposition;
        std::int64_t bytes = 0;
    };

    /// `seconds` 0 waits for ever. A body over `mostBytes` fails the download, and its file is removed.
    static std::shared_ptr<HttpDownload> start(std::string url, std::string path, double seconds,
                                               std::int64_t mostBytes);

    bool done() const { return m_done.load(std::memory_order_acquire); }
    /// Only once done.
    const Result& result() const { return m_result; }

    HttpDownload(std::string url, std::string path, double seconds, std::int64_t mostBytes);

private:
    void run();

    const std::string m_url, m_path;
    const double m_seconds;
    const std::int64_t m_mostBytes;
    Result m_result;
    std::atomic<bool> m_done = false;
};

} // namespace engine
