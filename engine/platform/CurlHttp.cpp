/*
 * Runs each GET as a libcurl transfer that advances only inside Poll(), so the caller has to keep
 * polling until it returns true. The constructor sets the transfer up, Write() collects the body
 * during curl_multi_perform, and Poll() turns libcurl's final message into a result. Every failure
 * goes through Finish(), which stores the reason and marks the request done.
 */
#include "engine/platform/CurlHttp.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace {

class CurlRequest : public HttpRequest {
public:
    CurlRequest(const std::string& url, const HttpOptions& options) : maxBody_(options.maxBodyBytes) {
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) {
            Finish("cannot start a request");
            return;
        }
        errbuf_[0] = 0;
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        // Keeps libcurl from using signals for timeouts, which would affect the whole process and
        // is unsafe with several threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, options.timeoutMs);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        // A redirect therefore ends as an error in Poll(), for example "HTTP 301".
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Quorbant");
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errbuf_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::Write);
        // libcurl keeps this raw pointer, so the object must stay at its address while the
        // transfer lives.
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) Finish("cannot start a request");
    }
    ~CurlRequest() override {
        // The easy handle has to leave the multi handle before either is cleaned up.
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool Poll() override {
        // Also covers a failed constructor, where multi_ may be null and must not reach libcurl.
        if (done_) return true;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            Finish("transfer failed");
            return true;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURLcode code = msg->data.result;
            if (code != CURLE_OK) {
                std::string why = curl_easy_strerror(code);
                // libcurl would report only a generic write error here, so the flag supplies the
                // real cause.
                if (tooLong_) why = "answer longer than " + std::to_string(maxBody_) + " bytes";
                else if (errbuf_[0]) why += std::string(": ") + errbuf_;
                Finish(why);
                return true;
            }
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result_.status);
            // libcurl counts a 404 as a completed transfer, so the status needs its own check; the
            // body received stays in result_.
            if (result_.status < 200 || result_.status > 299) {
                Finish("HTTP " + std::to_string(result_.status));
                return true;
            }
            result_.ok = true;
            done_ = true;
            return true;
        }
        return false;
    }

private:
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* me = static_cast<CurlRequest*>(self);
        size_t n = size * count;
        // With a limit of 100 and 90 bytes held, a chunk of 10 fits, while one of 11 is refused
        // whole.
        if (me->result_.body.size() + n > me->maxBody_) {
            me->tooLong_ = true;
            return 0;  // makes the transfer fail
        }
        me->result_.body.append(data, n);
        return n;
    }
    void Finish(std::string why) {
        result_.ok = false;
        result_.error = std::move(why);
        done_ = true;
    }

    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    char errbuf_[CURL_ERROR_SIZE];
    std::size_t maxBody_;
    bool tooLong_ = false;
    bool done_ = false;
};

}  // namespace

CurlHttp::CurlHttp() {
    // The global setup must run once before any handle is made; call_once holds even when several
    // threads construct clients.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<HttpRequest> CurlHttp::Get(const std::string& url, const HttpOptions& options) {
    return std::make_unique<CurlRequest>(url, options);
}

}  // namespace engine
