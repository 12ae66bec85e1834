/*
 * Runs real downloads against a loopback server held by the fixture, then checks both the result
 * handed back and what lies at the destination path. A helper starts a download, waits for its end
 * in real time and returns the result. The downloads of one test share one destination, so they
 * run one after another.
 */
#include "engine/platform/HttpDownload.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttp.h"

namespace {

class HttpDownloadTest : public EngineTest {
protected:
    // The wait lasts at most 1000 x 10 ms = 10 s, twice the default time limit, so a slow download
    // ends by its own limit first. The default `most` lets the 600 bytes of /som.mp3 through and
    // stops the 5000 of /grande.
    HttpDownload::Result Baixar(const std::string& path, double seconds = 5, std::int64_t most = 1000) {
        const auto download = HttpDownload::start(server.url(path), destino, seconds, most);
        // The server answers in real time, which the virtual clock does not wait for.
        for (int i = 0; i < 1000 && !download->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(download->done());
        return download->result();
    }

    LoopbackHttp server{{
        {"/som.mp3",
         {200, "Content-Type: audio/mpeg\r\nContent-Disposition: attachment; filename=\"A.mp3\"\r\n",
          std::string(600, 'x')}},
        {"/longe", {302, "Location: /som.mp3\r\n", ""}},
        {"/grande", {200, "", std::string(5000, 'x')}},
        {"/lento", {200, "", "x", 3}},
    }};
    std::string destino = Files::join(*Files::createTemporaryFolder(), "baixado.bin");
};

TEST_F(HttpDownloadTest, AFileArrivesWithItsHeadersThroughARedirect) {
    const HttpDownload::Result r = Baixar("/longe");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.contentType, "audio/mpeg");
    EXPECT_EQ(r.contentDisposition, "attachment; filename=\"A.mp3\"");
    EXPECT_EQ(*Files::size(destino), 600);
}

TEST_F(HttpDownloadTest, ErrorsTooLargeAndTooSlowFailAndLeaveNoFile) {
    // A braced list is evaluated in order, so the three downloads have ended before the loop looks
    // for a file.
    const std::pair<HttpDownload::Result, std::string> casos[] = {
        {Baixar("/nada"), "HTTP 404"},
        {Baixar("/grande"), "the file is too large"},
        {Baixar("/lento", 0.5), "timed out"},
    };
    for (const auto& [r, erro] : casos) {
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(erro), std::string::npos) << r.error;
        EXPECT_FALSE(Files::exists(destino));
    }
}

} // namespace
