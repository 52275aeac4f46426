/*
 * Runs engine::CurlHttp over real loopback sockets, so the tests depend on no outside network. A
 * test starts a LocalServer, which is already listening when its constructor returns and then
 * serves from its own thread. Fetch sends a request to an address built by Url() and polls until a
 * result is in. The canned reply, or the lack of one, decides the outcome under test: a body, an
 * error text or a cancellation. The server's destructor ends the thread before it closes the
 * listening socket.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/CurlHttp.h"

namespace {

// A one-connection-at-a-time server on 127.0.0.1 that reads a request and
// sends a canned reply (or nothing at all), started and stopped by the test.
class LocalServer {
public:
    explicit LocalServer(std::string reply, bool answer = true) : reply_(std::move(reply)), answer_(answer) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so parallel runs don't collide; getsockname
        // below reads back which one it was.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because Serve() uses fd_ and the socket must be listening by then.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        // Serve() looks at stop_ between short waits, so the join returns soon. The listening
        // socket is closed after the join because the thread still polls it until then.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string lastRequest() const { return request_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms limit brings the loop back to check stop_ even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string got;
            char buf[2048];
            // Reads the request head; anything that is not plain HTTP (a TLS
            // greeting) is answered after its first piece.
            auto whole = [&] {
                // An HTTP request line starts with a letter, while a TLS greeting starts with a
                // non-letter byte and may never contain a blank line, so waiting for one would
                // stall the https case. The cast keeps bytes above 127 valid for isalpha.
                return got.find("\r\n\r\n") != std::string::npos ||
                       (!got.empty() && !std::isalpha(static_cast<unsigned char>(got[0])));
            };
            while (!whole() && !stop_) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 20) <= 0) continue;
                ssize_t n = ::read(c, buf, sizeof buf);
                // The peer closed or the read failed; whatever arrived so far is still recorded
                // and answered.
                if (n <= 0) break;
                got.append(buf, static_cast<size_t>(n));
            }
            request_ = got;
            if (answer_) {
                ssize_t sent = ::write(c, reply_.data(), reply_.size());
                (void)sent;
            } else {
                while (!stop_) ::usleep(5000);  // holds the line open, says nothing
            }
            ::close(c);
        }
    }

    std::string reply_;
    bool answer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string request_;
};

// Content-Length is counted from the body, so "busy" is announced as 4 bytes.
std::string Reply(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Polls as a frame loop would until the request has finished.
engine::HttpResult Fetch(const std::string& url, engine::HttpOptions options = {}) {
    // Declared before the request, so it is destroyed after it.
    engine::CurlHttp http;
    auto request = http.Get(url, options);
    // Gives up after 4000 sleeps of 5 ms, about 20 seconds, so a request that never finishes fails
    // the test's checks instead of hanging the run.
    for (int i = 0; i < 4000 && !request->Poll(); ++i) ::usleep(5000);
    return request->result();
}

TEST(CurlHttpTest, ReadsAnAnswerFromALocalServer) {
    const std::string body = "nyear=2024;\r\nnmonth=3;\r\nnday=15;\r\nnhrs=9;\r\nnmin=5;\r\nnsec=30;";
    LocalServer server(Reply("200 OK", body));
    engine::HttpResult r = Fetch(server.Url("http", "/t/time.asp"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, body);
    // rfind with position 0 can match at the start alone, which makes this a prefix check.
    EXPECT_EQ(server.lastRequest().rfind("GET /t/time.asp HTTP/1.1\r\n", 0), 0u);
}

TEST(CurlHttpTest, FailuresCarryTheirReason) {
    struct Case {
        const char* what;
        std::string reply;
        std::string scheme;
        bool answer;
        std::string errorPart;
    };
    // The last column is a fragment of the expected error. A followed redirect would end in some
    // other error than HTTP 302, and "imeout" matches the word with either a capital or a small t.
    const Case cases[] = {
        {"an HTTP error status", Reply("503 Service Unavailable", "busy"), "http", true, "HTTP 503"},
        {"a redirect is not followed", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n",
         "http", true, "HTTP 302"},
        {"https to a server without TLS", Reply("200 OK", "plain"), "https", true, "SSL"},
        {"a server that never answers", "", "http", false, "imeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer server(c.reply, c.answer);
        engine::HttpOptions options;
        // Keeps the silent server case short, far below the 20 seconds Fetch is ready to wait.
        options.timeoutMs = 400;
        engine::HttpResult r = Fetch(server.Url(c.scheme, "/getSysTime.do"), options);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST(CurlHttpTest, WithoutLibcurlARequestFailsWithTheReason) {
    engine::CurlHttp http("libquorbant-no-such-curl.so.4");
    auto request = http.Get("http://127.0.0.1:1/getSysTime.do", engine::HttpOptions{});
    ASSERT_TRUE(request);
    // With no library to load there is nothing to wait for, so the very first Poll() already
    // reports the end.
    EXPECT_TRUE(request->Poll());
    EXPECT_FALSE(request->result().ok);
    EXPECT_NE(request->result().error.find("no network library"), std::string::npos) << request->result().error;
    EXPECT_NE(request->result().error.find("libquorbant-no-such-curl.so.4"), std::string::npos);
}

TEST(CurlHttpTest, RefusesOversizedAnswersAndOtherSchemes) {
    LocalServer server(Reply("200 OK", std::string(5000, 'x')));
    engine::HttpOptions small;
    // The server announces and sends 5000 bytes, five times this limit.
    small.maxBodyBytes = 1000;
    engine::HttpResult big = Fetch(server.Url("http", "/getSysTime.do"), small);
    EXPECT_FALSE(big.ok);
    EXPECT_NE(big.error.find("longer than 1000"), std::string::npos) << big.error;

    engine::HttpResult file = Fetch("file:///etc/hostname");
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.body.empty());
}

TEST(CurlHttpTest, DroppingARequestInFlightCancelsIt) {
    // A server that stays silent keeps the request unfinished, so the reset below really hits one
    // in flight.
    LocalServer server("", false);
    engine::CurlHttp http;
    auto request = http.Get(server.Url("http", "/getSysTime.do"), {});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(request->Poll());
    request.reset();  // nothing hangs or leaks (the sanitizer build checks)
}

}  // namespace
