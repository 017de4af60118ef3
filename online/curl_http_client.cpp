/*
 * Performs GET and POST requests through the libcurl functions that Curl() supplies. Both go
 * through Perform, which makes the handle on first use, sets every option afresh, blocks until the
 * transfer ends and turns the outcome into an HttpResult. A Transfer on Perform's stack ties the
 * callbacks to the request: Collect gathers the body and Progress watches the cancel flag. The
 * handle is reused without a lock, hence one thread at a time.
 */
#include <cstdlib>

#include "online/curl_library.h"
#include "online/http_client.h"

namespace gw {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    bool tooLong = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never grows past maxBody. With the default of 65536,
    // 65000 bytes held and 1000 more arriving are refused; exactly 65536 is accepted.
    if (t.body.size() + n > t.maxBody) {
        t.tooLong = true;
        return 0;  // ends the transfer with an error
    }
    t.body.append(data, n);
    return n;
}

// A non-zero return makes libcurl abort the transfer. It calls this during idle waits as well, so
// a cancel is noticed even when no data arrives.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<Transfer*>(user);
    return t.cancel->load() ? 1 : 0;
}

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits) : limits_(limits) {}
    ~CurlHttpClient() override {
        // A handle exists only if the library was loaded, so a client that made no request does
        // not load it here.
        if (curl_) Curl().easy_cleanup(curl_);
    }
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpResult Get(const std::string& url, const std::atomic<bool>& cancel) override {
        return Perform(url, nullptr, cancel);
    }
    HttpResult Post(const std::string& url, const std::string& body,
                    const std::atomic<bool>& cancel) override {
        return Perform(url, &body, cancel);
    }

private:
    HttpResult Perform(const std::string& url, const std::string* post, const std::atomic<bool>& cancel) {
        HttpResult result;
        const CurlLibrary& curl = Curl();
        // An empty function table means that libcurl could not be loaded; its reason becomes the
        // result's error.
        if (!curl.easy_init) {
            result.error = curl.error;
            return result;
        }
        if (!curl_) curl_ = curl.easy_init();
        if (!curl_) {
            result.error = "no HTTP client";
            return result;
        }
        Transfer t;
        t.maxBody = limits_.maxBody;
        t.cancel = &cancel;
        // Clears the options of the request before, or a GET after a POST would still carry the
        // old body.
        curl.easy_reset(curl_);
        curl.easy_setopt(curl_, CURLOPT_URL, url.c_str());
        // Keeps libcurl from using signals for its timeouts, which is needed when requests run on
        // a thread of their own.
        curl.easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, limits_.connectSeconds);
        curl.easy_setopt(curl_, CURLOPT_TIMEOUT, limits_.totalSeconds);
        curl.easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
        // Two requests a game at most: no connection is kept open between them.
        curl.easy_setopt(curl_, CURLOPT_FORBID_REUSE, 1L);
        curl.easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
        curl.easy_setopt(curl_, CURLOPT_WRITEDATA, &t);
        // Progress reporting is off by default; without this line Progress is never called and a
        // cancel goes unnoticed.
        curl.easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        curl.easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, Progress);
        curl.easy_setopt(curl_, CURLOPT_XFERINFODATA, &t);
        curl.easy_setopt(curl_, CURLOPT_USERAGENT, "Gravewake");
        if (post) {
            // The explicit size lets a body contain zero bytes. The cast matters because
            // easy_setopt is variadic and reads a curl_off_t here.
            curl.easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->size()));
            // Makes the request a POST. libcurl keeps the pointer without copying, so the caller's
            // body must live until easy_perform returns.
            curl.easy_setopt(curl_, CURLOPT_POSTFIELDS, post->data());
        }
        // A server whose certificate is signed by a CA of its own (a test, a LAN).
        if (const char* ca = std::getenv("GRAVEWAKE_CA_FILE"); ca != nullptr && *ca != '\0')
            curl.easy_setopt(curl_, CURLOPT_CAINFO, ca);
        const CURLcode rc = curl.easy_perform(curl_);
        long status = 0;
        curl.easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK) {
            // libcurl reports Collect's refusal as a general write error, so the flag supplies the
            // real reason. The status stays 0 on this path, even if a status line had arrived.
            result.error = t.tooLong ? "answer too long" : curl.easy_strerror(rc);
        } else {
            // A refusal's body says why (a spent p, for one).
            result.status = status;
            // A 404 that arrives whole gives ok false, status 404, its body, and the error "status
            // 404".
            result.ok = status == 200;
            result.body = std::move(t.body);
            if (!result.ok) result.error = "status " + std::to_string(status);
        }
        return result;
    }

    HttpLimits limits_;
    CURL* curl_ = nullptr;  // made by the first request
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(HttpLimits limits) {
    return std::make_unique<CurlHttpClient>(limits);
}

}  // namespace gw
