#pragma once
// HTTP over libcurl. Transfers run on a worker thread; each result is handed
// to the main thread in the frame after the transfer completed: the request
// becomes done there and its callback runs there, before Update, so a routine
// waiting on it (co_await request->Wait()) resumes in that frame.
//
// TLS certificates and host names are always verified; only http and https
// are spoken (redirects included). The connect and total timeouts are
// settings.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/object/Routine.h"

namespace wbn::platform {

// Ordered name-value pairs: a query or a form, sent in this order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpFailure {
    None,        // an answer with a status below 400
    Transport,   // no answer: refused, unreachable, TLS refused, cut off, too large
    Timeout,     // no complete answer within the timeouts (a transport error too)
    HttpStatus,  // an answer with a status of 400 or more
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    std::string method;  // "GET" or "POST"
    std::string url;

    bool isDone() const { return done_; }
    // Set once done.
    HttpFailure failure = HttpFailure::None;
    std::string error;      // empty on success; the transport's message, or "500 Internal Server Error"
    long responseCode = 0;  // 0 without an answer
    std::string text;       // the answer's body (also with an error status)

    bool succeeded() const { return done_ && failure == HttpFailure::None; }
    bool isTransportError() const { return failure == HttpFailure::Transport || failure == HttpFailure::Timeout; }
    // The frame at whose end the main thread took the finished transfer, and the frame in
    // which the request became done (always the next one).
    long long completedFrame = -1;
    long long doneFrame = -1;

    // Resumes the awaiting routine once the request is done.
    detail::WaitAwaiter Wait() const;

private:
    friend class HttpClient;
    bool done_ = false;
};

using HttpCallback = std::function<void(HttpRequest&)>;

struct HttpSettings {
    double connectTimeoutSeconds = 10;
    double timeoutSeconds = 30;  // the whole transfer
    std::size_t maxResponseBytes = 16u << 20;
};

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();  // abandons transfers still running; their callbacks never run
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client.
    static HttpClient& Shared();

    // Applies to transfers started from now on.
    const HttpSettings& settings() const { return settings_; }
    void SetSettings(const HttpSettings& s) { settings_ = s; }

    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpCallback onDone = {});
    // GET with the fields appended as a query ("?a=1&b=2", escaped).
    std::shared_ptr<HttpRequest> Get(const std::string& url, const FormFields& query, HttpCallback onDone = {});
    // POST of the fields as a URL-encoded form, in their order.
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, const FormFields& fields, HttpCallback onDone = {});

    // Percent-escaping of everything but A-Z a-z 0-9 - _ . ~ (UTF-8 bytes one by one).
    static std::string Escape(std::string_view text);
    // "name=value&name=value", both sides escaped.
    static std::string EncodeForm(const FormFields& fields);

    // Transfers started and not yet done.
    int Pending() const { return pending_; }
    // Takes finished transfers and makes them done now (for code that runs without an
    // engine; the engine does this itself once a frame).
    void Poll();

    // Internal: the engine's hooks.
    void CollectFinished(long long frame);
    void DeliverCollected(long long frame);

private:
    struct Transfer;
    std::shared_ptr<HttpRequest> Start(const std::string& method, const std::string& url, std::string body,
                                       HttpCallback onDone);
    void Worker();
    void Deliver(std::unique_ptr<Transfer> t, long long frame);

    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*
    std::thread worker_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;  // guarded: main -> worker
    std::vector<std::unique_ptr<Transfer>> finished_;  // guarded: worker -> main
    bool stop_ = false;                                // guarded
    std::vector<std::unique_ptr<Transfer>> collected_;  // main thread only: taken, to be delivered
    int pending_ = 0;                                   // main thread only
};

}  // namespace wbn::platform
