#pragma once
// HTTP over libcurl. Transfers run on a worker thread; each result is handed
// to the main thread in the frame after the transfer completed: the request
// becomes done there and its callback runs there, before Update, so a routine
// waiting on it (co_await request->Wait()) resumes in that frame.
//
// A request carries exactly what the caller gives: no header of the client's
// own (no User-Agent, Accept, Accept-Encoding or Expect) beyond those HTTP
// itself needs (Host, Content-Length). TLS certificates and host names are
// always verified; only http and https are spoken. Redirects are followed for
// GET only (at most 10), to the same scheme or from http to https, over plain
// http only to this machine and never to an address with a user name in it
// (HttpAddress.h); a request with a body is never sent on to another address. The connect and total
// time-outs are settings; out-of-range ones are refused for the defaults.
#include <cstddef>
#include <cstdint>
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

// A header line the caller sends ("Name: value").
struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

enum class HttpFailure {
    None,        // an answer with a status below 400
    Transport,   // no usable answer: refused, unreachable, TLS refused, cut off, too large, a
                 // redirect that is not followed (its status and body are kept)
    Timeout,     // no complete answer within the timeouts (a transport error too)
    HttpStatus,  // an answer with a status of 400 or more
    Cancelled,   // stopped by HttpClient::Cancel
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
    const void* client_ = nullptr;  // the client that sends it
    std::uint64_t id_ = 0;
};

using HttpCallback = std::function<void(HttpRequest&)>;

struct HttpSettings {
    // Seconds, from kMinTimeoutSeconds to kMaxTimeoutSeconds.
    double connectTimeoutSeconds = 10;
    double timeoutSeconds = 30;  // the whole transfer
    std::size_t maxResponseBytes = 16u << 20;

    static constexpr double kMinTimeoutSeconds = 0.001;
    static constexpr double kMaxTimeoutSeconds = 24 * 60 * 60;
};

// What to send: "GET" (no body) or "POST" (the body, sent as it is, with the caller's
// Content-Type header, if any).
struct HttpMessage {
    std::string method = "GET";
    std::string url;
    std::string body;
    HttpHeaders headers;
};

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();  // abandons transfers still running; their callbacks never run
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client.
    static HttpClient& Shared();

    // Applies to transfers started from now on. A time-out that is not a number of seconds in
    // range (zero, negative, NaN, infinite, too large) is refused with an error in the log,
    // and its default is used.
    const HttpSettings& settings() const { return settings_; }
    void SetSettings(const HttpSettings& s);

    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpCallback onDone = {});
    // GET with the fields appended as a query ("?a=1&b=2", escaped).
    std::shared_ptr<HttpRequest> Get(const std::string& url, const FormFields& query, HttpCallback onDone = {});
    // POST of the fields as a URL-encoded form, in their order.
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, const FormFields& fields, HttpCallback onDone = {});
    // Any request, with the caller's own headers. A header whose name or value could end the
    // line (CR, LF, or a colon in the name) fails the request.
    std::shared_ptr<HttpRequest> Send(HttpMessage message, HttpCallback onDone = {});

    // Stops a request of this client that is not done yet: its transfer is abandoned, it
    // becomes done at once with the failure Cancelled, and its callback never runs. False
    // (and nothing changes) when it is done already or another client's.
    bool Cancel(const std::shared_ptr<HttpRequest>& request);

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
    void Worker();
    void Deliver(std::unique_ptr<Transfer> t, long long frame);

    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*
    std::thread worker_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;  // guarded: main -> worker
    std::vector<std::unique_ptr<Transfer>> finished_;  // guarded: worker -> main
    std::vector<std::uint64_t> cancelled_;             // guarded: main -> worker (request ids)
    bool stop_ = false;                                // guarded
    std::vector<std::unique_ptr<Transfer>> collected_;  // main thread only: taken, to be delivered
    int pending_ = 0;                                   // main thread only
};

}  // namespace wbn::platform
