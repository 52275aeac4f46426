#pragma once
#include "engine/platform/Http.h"

namespace engine {

// GET over libcurl: one multi handle per request, moved on by Poll() without
// waiting (the resolver runs on libcurl's own thread).  Certificates and host
// names are checked as libcurl does by default against the system's
// authorities; only http and https are spoken and redirects are not followed.
class CurlHttp : public Http {
public:
    CurlHttp();
    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options) override;
};

}  // namespace engine
