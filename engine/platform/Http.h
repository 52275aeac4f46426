#pragma once
// HTTPS GET requests that never block a frame: a request is started, then
// polled (once per frame) until it has finished.  The window back end
// installs the libcurl client; headless runs and tests have a device that
// answers every request with a failure at once (no traffic leaves the
// machine), or a scripted one of their own.
#include <memory>
#include <string>

namespace engine {

struct HttpOptions {
    // The whole transfer, and the connection alone, in milliseconds.
    long timeoutMs = 10000;
    long connectTimeoutMs = 5000;
    // Answers longer than this fail (a time service answers a few bytes).
    std::size_t maxBodyBytes = 64 * 1024;
};

struct HttpResult {
    // True for an answer with an HTTP status of 200..299.
    bool ok = false;
    long status = 0;     // the HTTP status, 0 without an answer
    std::string body;    // the answer text
    std::string error;   // why it failed: the network error or "HTTP 404"
};

class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    // Moves the transfer on without waiting; true once it has finished
    // (then result() holds the outcome).  Dropping the request cancels it.
    virtual bool Poll() = 0;
    const HttpResult& result() const { return result_; }

    // A request that has already failed with the given reason (nothing is sent).
    static std::unique_ptr<HttpRequest> Failed(std::string why);

protected:
    HttpResult result_;
};

class Http {
public:
    virtual ~Http() = default;
    virtual std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options) = 0;

    static Http& Device();
    // Replaces the device (nullptr puts the offline one back).
    static void Install(std::unique_ptr<Http> device);
};

// Every request fails at once with "offline": headless runs.
class OfflineHttp : public Http {
public:
    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options) override;
};

}  // namespace engine
