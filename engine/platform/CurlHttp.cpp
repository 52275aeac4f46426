/*
 * Runs HTTP GET transfers through a libcurl bound at run time. CurlHttp::Get() asks Api() for the
 * table of bound functions and returns either an already failed request or a CurlRequest with its
 * own pair of curl handles. The caller drives the transfer with Poll(): received bytes reach
 * Write() from inside that call, and the outcome gathers in result_ until done_ is set. The client
 * and its requests share the table through a shared_ptr.
 */
#include "engine/platform/CurlHttp.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace engine {

// The part of libcurl the requests call, bound from the library once it is
// loaded.
struct CurlApi {
    // The pointer types come from curl's own header, so calls through them keep the declared
    // signatures. decltype does not evaluate its operand, so naming the functions here makes no
    // link-time reference to libcurl.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    // Stops at the first symbol that is missing and leaves the rest null, so a table whose Bind()
    // returned false must not be used; Api() drops it.
    bool Bind(SharedLibrary& lib) {
        return lib.Bind(global_init, "curl_global_init") && lib.Bind(easy_init, "curl_easy_init") &&
               lib.Bind(easy_setopt, "curl_easy_setopt") && lib.Bind(easy_getinfo, "curl_easy_getinfo") &&
               lib.Bind(easy_strerror, "curl_easy_strerror") && lib.Bind(easy_cleanup, "curl_easy_cleanup") &&
               lib.Bind(multi_init, "curl_multi_init") && lib.Bind(multi_add_handle, "curl_multi_add_handle") &&
               lib.Bind(multi_remove_handle, "curl_multi_remove_handle") &&
               lib.Bind(multi_perform, "curl_multi_perform") && lib.Bind(multi_info_read, "curl_multi_info_read") &&
               lib.Bind(multi_cleanup, "curl_multi_cleanup");
    }
};

namespace {

class CurlRequest : public HttpRequest {
public:
    CurlRequest(std::shared_ptr<const CurlApi> api, const std::string& url, const HttpOptions& options)
        : api_(std::move(api)), curl_(*api_), maxBody_(options.maxBodyBytes) {
        easy_ = curl_.easy_init();
        multi_ = curl_.multi_init();
        // Either handle may be null here. The destructor tests them one by one, so the one that
        // was made is still released.
        if (!easy_ || !multi_) {
            Finish("cannot start a request");
            return;
        }
        errbuf_[0] = 0;
        curl_.easy_setopt(easy_, CURLOPT_URL, url.c_str());
        // easy_setopt is variadic, so the compiler converts nothing to the type curl expects:
        // number options must be passed as long, hence 1L and not 1.
        curl_.easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        curl_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // The limit for the whole transfer includes connecting: with the defaults, a connection
        // made after 4 s leaves 6 s for the answer. libcurl checks both limits while it is being
        // driven, so they take effect during a Poll().
        curl_.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, options.timeoutMs);
        curl_.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_.easy_setopt(easy_, CURLOPT_USERAGENT, "Quorbant");
        curl_.easy_setopt(easy_, CURLOPT_ERRORBUFFER, errbuf_);
        curl_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::Write);
        // Write() gets this pointer back as self, so the request must stay at one address while
        // the handle lives; Get() creates it on the heap.
        curl_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (curl_.multi_add_handle(multi_, easy_) != CURLM_OK) Finish("cannot start a request");
    }
    ~CurlRequest() override {
        // libcurl wants this order: detach the easy handle, clean it up, then clean up the multi
        // handle. It also makes dropping an unfinished request a cancel.
        if (multi_ && easy_) curl_.multi_remove_handle(multi_, easy_);
        if (easy_) curl_.easy_cleanup(easy_);
        if (multi_) curl_.multi_cleanup(multi_);
    }

    bool Poll() override {
        if (done_) return true;
        int running = 0;
        // The running count is not used; the end of the transfer and its result code come from the
        // message queue below.
        if (curl_.multi_perform(multi_, &running) != CURLM_OK) {
            Finish("transfer failed");
            return true;
        }
        int left = 0;
        while (CURLMsg* msg = curl_.multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURLcode code = msg->data.result;
            if (code != CURLE_OK) {
                std::string why = curl_.easy_strerror(code);
                // A refused write reaches this point as curl's general write error, so the flag
                // set by Write() selects the text that names the real cause.
                if (tooLong_) why = "answer longer than " + std::to_string(maxBody_) + " bytes";
                else if (errbuf_[0]) why += std::string(": ") + errbuf_;
                Finish(why);
                return true;
            }
            curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result_.status);
            // Redirects are not followed, so a 301 ends here as "HTTP 301". The body received with
            // such a status stays in result_.body.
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
        // An answer may fill the limit exactly: with 65536 allowed and 65530 held, 6 more bytes
        // pass and 7 fail the transfer.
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

    // Declared before curl_, which is initialised from *api_; members are initialised in
    // declaration order, so swapping the two would read an empty pointer.
    std::shared_ptr<const CurlApi> api_;  // a request may outlive its client
    const CurlApi& curl_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    char errbuf_[CURL_ERROR_SIZE];
    std::size_t maxBody_;
    bool tooLong_ = false;
    bool done_ = false;
};

}  // namespace

const char* const CurlHttp::kLibrary = "libcurl.so.4";

CurlHttp::CurlHttp() : CurlHttp(nullptr) {}

CurlHttp::CurlHttp(const char* library) {
    if (library) {
        own_ = std::make_unique<SharedLibrary>(library, "the network");
        library_ = own_.get();
    } else {
        // One library and one global set-up for every client of the process.
        static SharedLibrary shared(kLibrary, "the network");
        library_ = &shared;
    }
}

CurlHttp::~CurlHttp() = default;

std::shared_ptr<const CurlApi> CurlHttp::Api() {
    // Set before the attempt, so a client tries once: after a failed load or bind api_ stays null
    // and each later Get() fails with the library's error.
    if (!bound_) {
        bound_ = true;
        auto api = std::make_shared<CurlApi>();
        if (library_->Load() && api->Bind(*library_)) {
            static std::once_flag once;
            std::call_once(once, [&] { api->global_init(CURL_GLOBAL_DEFAULT); });
            api_ = std::move(api);
        }
    }
    return api_;
}

std::unique_ptr<HttpRequest> CurlHttp::Get(const std::string& url, const HttpOptions& options) {
    // The library is loaded at the first request, not at start-up.
    std::shared_ptr<const CurlApi> curl = Api();
    if (!curl) return HttpRequest::Failed("no network library (" + library_->Error() + ")");
    return std::make_unique<CurlRequest>(std::move(curl), url, options);
}

}  // namespace engine
