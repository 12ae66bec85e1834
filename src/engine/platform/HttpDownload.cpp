/*
 * Runs one libcurl transfer per object on a detached thread and streams the body into a file made
 * anew through Files::createNew(). start() readies the library and launches run(), which blocks in
 * curl while the two callbacks write the body and pick out headers. Any error text makes the
 * result a failure and removes the file. The result belongs to the thread until the done flag is
 * set, and may be read only after that.
 */
#include "engine/platform/HttpDownload.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Lives on the stack of run() and reaches receiveBody() through curl's user pointer, so it has to
// last until the transfer returns.
struct Receiving {
    std::FILE* file = nullptr;
    std::int64_t bytes = 0;
    std::int64_t most = 0;
    bool tooLarge = false;
    HttpDownload::Result* result = nullptr;
};

size_t receiveBody(char* data, size_t size, size_t count, void* user) {
    auto& receiving = *static_cast<Receiving*>(user);
    const size_t length = size * count;
    // Tested before the write, so the file never grows past the cap: with a cap of 100 and 80
    // bytes received, a piece of 20 passes and one of 21 stops the transfer.
    if (receiving.bytes + std::int64_t(length) > receiving.most) {
        receiving.tooLarge = true;
        return 0; // stops the transfer
    }
    receiving.bytes += std::int64_t(length);
    // A short write, as on a full disk, returns less than curl handed over, and curl then ends the
    // transfer with an error.
    return std::fwrite(data, 1, length, receiving.file);
}

size_t receiveHeader(char* data, size_t size, size_t count, void* user) {
    auto& result = *static_cast<HttpDownload::Result*>(user);
    // curl passes one header line at a time without a closing zero, so its length must come from
    // the arguments. A line with no colon, such as the status line, is skipped.
    const std::string_view line(data, size * count);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        const std::string name = text::trim(line.substr(0, colon));
        const std::string value = text::trim(line.substr(colon + 1));
        // After a redirect the last response's headers are the ones that count.
        if (text::equalsIgnoreCase(name, "Content-Type")) result.contentType = value;
        if (text::equalsIgnoreCase(name, "Content-Disposition")) result.contentDisposition = value;
    }
    return size * count;
}

// Global set-up runs once per process, however many downloads start, and before the first thread
// uses curl.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpDownload::HttpDownload(std::string url, std::string path, double seconds, std::int64_t mostBytes)
    : m_url(std::move(url)), m_path(std::move(path)), m_seconds(seconds), m_mostBytes(mostBytes) {}

std::shared_ptr<HttpDownload> HttpDownload::start(std::string url, std::string path, double seconds,
                                                  std::int64_t mostBytes) {
    initialiseOnce();
    // The thread's lambda holds a reference of its own, so the object outlives a caller who drops
    // the pointer early.
    auto download = std::make_shared<HttpDownload>(std::move(url), std::move(path), seconds, mostBytes);
    // A thread of its own: a slow server must hold up neither the workers nor a frame that waits for them.
    std::thread([download] { download->run(); }).detach();
    return download;
}

void HttpDownload::run() {
    Result& result = m_result;
    Receiving receiving{.most = m_mostBytes, .result = &result};
    const int descriptor = Files::createNew(m_path);
    receiving.file = descriptor >= 0 ? ::fdopen(descriptor, "wb") : nullptr;
    // On success fdopen takes the descriptor over and fclose closes it; only when it fails must it
    // be closed by hand.
    if (descriptor >= 0 && !receiving.file) ::close(descriptor);
    CURL* curl = receiving.file ? curl_easy_init() : nullptr;
    if (!curl) {
        result.error = receiving.file ? "no HTTP client" : m_path + ": " + std::strerror(errno);
    } else {
        char message[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
        // Redirects are held to the same two protocols below, so a server cannot send the transfer
        // on to a "file:" address.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
        // Keeps curl from using signals for its time-outs, which act on the whole process and do
        // not suit a program with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        // Seconds become whole milliseconds, 2.5 giving 2500; at 0 the option stays unset and curl
        // sets no limit.
        if (m_seconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_seconds * 1000));
        // Refuses by the size the server announces; receiveBody() counts the bytes for a body that
        // comes without one.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_mostBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiving);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, receiveHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result);
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.status = int(status);
        // Tested first because a transfer stopped by receiveBody() also comes back as a curl
        // error, whose text would hide the real reason.
        if (receiving.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            result.error = "the file is too large";
        else if (code != CURLE_OK)
            result.error = message[0] ? message : curl_easy_strerror(code);
        else if (status >= 400)
            result.error = "HTTP " + std::to_string(status);
        curl_easy_cleanup(curl);
    }
    // Closing writes out what is still buffered, so it has to come before the flag that lets
    // others open the file.
    if (receiving.file) std::fclose(receiving.file);
    result.bytes = receiving.bytes;
    result.ok = result.error.empty();
    if (!result.ok) std::remove(m_path.c_str());
    // Must stay the last step: the release pairs with the acquire in done(), so a thread that sees
    // true also sees every field written above.
    m_done.store(true, std::memory_order_release);
}

} // namespace engine
