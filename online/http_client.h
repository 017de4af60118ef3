// What the world high scores need of HTTP: GET a URL and get its body; POST a run.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace gw {

struct HttpResult {
    bool ok = false;    // a 200 answer whose body arrived whole
    long status = 0;    // the HTTP status; 0 when no answer came whole
    std::string body;   // of any answer that came whole
    std::string error;  // why not, for the log
};

class ExchangeQueue;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Where exchanges with the server run (online/exchange.h): by default a
    // thread of their own that makes each request by Get or Post. The client
    // outlives the queue.
    virtual std::unique_ptr<ExchangeQueue> Queue();
    // Gives up early, as a failure, once `cancel` becomes true.
    virtual HttpResult Get(const std::string& url, const std::atomic<bool>& cancel) = 0;
    // `body` sent as it is. A client that cannot post fails.
    virtual HttpResult Post(const std::string& url, const std::string& body,
                            const std::atomic<bool>& cancel) {
        (void)url, (void)body, (void)cancel;
        return {false, 0, {}, "POST is not supported"};
    }
};

struct HttpLimits {
    long connectSeconds = 5;
    long totalSeconds = 10;
    std::size_t maxBody = 64 * 1024;
};

// libcurl, one easy handle, used by one thread at a time. No redirects are
// followed, so an answer never comes from another host.
std::unique_ptr<HttpClient> MakeCurlHttpClient(HttpLimits limits = {});

}  // namespace gw
