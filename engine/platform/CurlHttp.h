#pragma once
#include <memory>

#include "engine/platform/Http.h"

namespace engine {

class SharedLibrary;
struct CurlApi;

// GET over libcurl: one multi handle per request, moved on by Poll() without
// waiting (the resolver runs on libcurl's own thread).  Certificates and host
// names are checked as libcurl does by default against the system's
// authorities; only http and https are spoken and redirects are not followed.
//
// libcurl is loaded at the first request (SharedLibrary); without it every
// request fails with the reason, as an offline device's would.
class CurlHttp : public Http {
public:
    static const char* const kLibrary;
    CurlHttp();
    // With a library of another name (or path) than kLibrary.
    explicit CurlHttp(const char* library);
    ~CurlHttp() override;
    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options) override;

private:
    std::shared_ptr<const CurlApi> Api();

    std::unique_ptr<SharedLibrary> own_;
    SharedLibrary* library_ = nullptr;
    std::shared_ptr<const CurlApi> api_;
    bool bound_ = false;
};

}  // namespace engine
