/*
 * Runs HTTP requests on a worker thread and reports them on the main thread. Send wraps each
 * request in a Transfer and queues it in incoming_; Worker drives it through libcurl's multi
 * interface, follows redirects itself and puts the result in finished_. The frame hooks then move
 * it to collected_ and on to Deliver, which fills the request and runs the callback. The mutex
 * guards incoming_, cancelled_, finished_ and stop_; the requests, collected_, pending_ and
 * settings_ belong to the main thread, so the worker knows a request only by its id.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <exception>

#include "platform/object/Engine.h"
#include "platform/object/EngineLocal.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpAddress.h"
#include "platform/net/HttpTransferSetup.h"

namespace wbn::platform {

namespace {

// Every client alive, for the engine's once-a-frame hooks (main thread only).
std::vector<HttpClient*>& Clients() {
    static std::vector<HttpClient*> clients;
    return clients;
}

// Per engine: takes finished transfers at the very end of each frame and hands them over at the
// start of the next, before input and Update.
struct HttpPump {
    Engine* engine = nullptr;
    // A transfer that the worker finishes during frame 7 is collected at the end of frame 7 and
    // delivered at the start of frame 8, so completedFrame is 7 and doneFrame is 8. The hooks
    // capture self so that the pump lives as long as they do.
    void Install(Engine& e, const std::shared_ptr<HttpPump>& self) {
        e.AddSystem(FramePhase::Draw, [self] {
            for (auto* c : Clients()) c->CollectFinished(Time::frameCount);
        }, INT_MAX);
        e.AddSystem(FramePhase::Input, [self] {
            // A copy, because a callback may create or destroy clients and so change the list
            // under the loop. Each one is looked up again before use, in case an earlier callback
            // destroyed it.
            auto clients = Clients();
            for (auto* c : clients)
                if (std::find(Clients().begin(), Clients().end(), c) != Clients().end())
                    c->DeliverCollected(Time::frameCount);
        }, Input::kSystemOrder - 10);
    }
};

// Stands in when the status line has no words of its own, as with HTTP/2, which sends only the
// code.
const char* ReasonPhrase(long code) {
    switch (code) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "HTTP Error";
    }
}

// Ten redirects are followed and the eleventh is refused. The refusal text in Worker spells the
// number out, so change both together.
constexpr int kMaxRedirects = 10;

}  // namespace

// All that one transfer needs, owned by one queue or by the worker's list at a time. libcurl holds
// pointers into it (the body, the error buffer, the object itself), so it must stay at one address
// while its handle is in use; moving the unique_ptr between lists keeps it there.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;  // only the main thread reads or writes it
    std::uint64_t id = 0;                  // the request's, for the worker to find it by
    HttpCallback onDone;
    HttpMessage message;  // the body is read by curl while the transfer runs
    // A copy taken in Send, so SetSettings changes later requests only.
    HttpSettings settings;
    // Written by the worker, read by the main thread after the hand-over.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string url;       // where it went last (after the redirects followed)
    int redirects = 0;
    std::string refusal;   // why the transfer was not sent, or its redirect not followed
    std::string response;
    std::string reason;  // from the last status line
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set when the body passes the limit. libcurl then reports just a write error, and this flag
    // lets Deliver name the real cause.
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    long status = 0;

    ~Transfer() {
        // Either is only made through an opened library.
        if (easy) Curl()->easy_cleanup(easy);
        if (headerList) Curl()->slist_free_all(headerList);
    }
};


detail::WaitAwaiter HttpRequest::Wait() const {
    // The condition holds a shared pointer, so the request outlives the wait even when the caller
    // drops its own. It ends when Deliver or Cancel sets done_.
    auto self = shared_from_this();
    return Until([self] { return self->done_; });
}

HttpClient::HttpClient(HttpSettings settings) : settings_(httpsetup::Checked(settings)) {
    const CurlApi* curl = Curl();
    multi_ = curl ? curl->multi_init() : nullptr;
    if (!multi_) Log::Error("HTTP: the transfer engine cannot start; every request will fail");
    // Registered even without a multi handle: requests are then refused in Send, and those
    // refusals still reach their callbacks through the frame hooks.
    Clients().push_back(this);
    if (multi_) worker_ = std::thread([this] { Worker(); });
}

HttpClient::~HttpClient() {
    {
        // The order of this shutdown matters. The worker is told to stop, woken from its poll and
        // joined before the queues are touched without the lock; the transfers with their easy
        // handles go next, and the multi handle last. Callbacks of requests still waiting are not
        // run.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    if (multi_) Curl()->multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    auto& v = Clients();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    incoming_.clear();
    finished_.clear();
    collected_.clear();
    if (multi_) Curl()->multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Shared() {
    // The constructor calls Clients(), so that list is built first and destroyed after this
    // client, whose destructor still uses it at exit.
    static HttpClient client;
    return client;
}

void HttpClient::SetSettings(const HttpSettings& s) { settings_ = httpsetup::Checked(s); }

std::string HttpClient::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, because a negative char would be invalid for isalnum and would index hex out of
    // range. Bytes are encoded one by one: a space gives "%20", and a two-byte UTF-8 letter such
    // as C3 A9 gives "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string HttpClient::EncodeForm(const FormFields& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        // An empty result marks the first field, which works because each field writes at least
        // its "=". The fields a = 1 and b = "x y" give "a=1&b=x%20y".
        if (!out.empty()) out.push_back('&');
        out += Escape(name);
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpCallback onDone) {
    return Send(HttpMessage{"GET", url, {}, {}}, std::move(onDone));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const FormFields& query, HttpCallback onDone) {
    std::string full = url;
    if (!query.empty()) {
        // An address that already has a query is extended: "/p?x=1" goes on with "&", "/p" with
        // "?".
        full += url.find('?') == std::string::npos ? '?' : '&';
        full += EncodeForm(query);
    }
    return Send(HttpMessage{"GET", full, {}, {}}, std::move(onDone));
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, const FormFields& fields,
                                                  HttpCallback onDone) {
    return Send(HttpMessage{"POST", url, EncodeForm(fields), {{"Content-Type", "application/x-www-form-urlencoded"}}},
                std::move(onDone));
}

// Main thread only: the id counter and pending_ have no lock. A request that cannot be sent is not
// reported here but queued as finished with its reason, so the callback does not run inside Send
// and the caller handles good and bad requests the same way. The first refusal found is the one
// kept.
std::shared_ptr<HttpRequest> HttpClient::Send(HttpMessage message, HttpCallback onDone) {
    static std::uint64_t nextId = 0;
    auto req = std::make_shared<HttpRequest>();
    req->method = message.method;
    req->url = message.url;
    req->client_ = this;
    req->id_ = ++nextId;
    auto t = std::make_unique<Transfer>();
    t->request = req;
    t->id = req->id_;
    t->onDone = std::move(onDone);
    // Kept apart from the message's address because redirects change it.
    t->url = message.url;
    t->settings = settings_;
    t->refusal = message.method == "GET" || message.method == "POST"
                     ? httpsetup::HeaderRefusal(message.headers)
                     : "the method \"" + message.method + "\" is not spoken";
    if (!multi_ && t->refusal.empty())
        t->refusal = Curl() ? "the transfer engine cannot start" : "libcurl cannot be loaded";
    if (message.method == "GET" && !message.body.empty() && t->refusal.empty()) t->refusal = "a GET has no body";
    bool noMemory = false;
    if (t->refusal.empty()) t->headerList = httpsetup::HeaderList(message.headers, noMemory);
    if (noMemory) t->refusal = "the headers cannot be put together";
    t->message = std::move(message);
    EngineLocal<HttpPump>::Get();  // make sure this engine hands results over
    ++pending_;
    if (!multi_ || !t->refusal.empty()) {
        if (!multi_) t->code = CURLE_FAILED_INIT;
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(t));
        return req;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    // Without this a new request could wait until the worker's poll times out, up to a second.
    Curl()->multi_wakeup(static_cast<CURLM*>(multi_));
    return req;
}

bool HttpClient::Cancel(const std::shared_ptr<HttpRequest>& request) {
    // False for a null request, one already done, or one that belongs to another client.
    if (!request || request->done_ || request->client_ != this) return false;
    request->failure = HttpFailure::Cancelled;
    request->error = "cancelled";
    // Done from this moment, even if the worker has already finished the transfer. Deliver returns
    // early on a done request, so the callback does not run and pending_ is lowered just once.
    request->done_ = true;
    request->doneFrame = Time::frameCount;
    --pending_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // By id, since the worker may not touch the request. An id that the worker no longer runs
        // matches nothing.
        cancelled_.push_back(request->id_);
    }
    if (multi_) Curl()->multi_wakeup(static_cast<CURLM*>(multi_));
    return true;
}

namespace {

bool IsRedirect(long status) {
    // Other 3xx answers, such as 304, are delivered as ordinary ones without an error.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

void HttpClient::Worker() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> running;

    // The plus turns the lambda into the plain function pointer libcurl takes. The limit itself is
    // allowed: with a limit of 1000 and 900 bytes held, a piece of 100 is kept and one of 101
    // aborts.
    auto writeBody = +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->response.size() + n > t->settings.maxResponseBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->response.append(data, n);
        return n;
    };
    auto writeHeader = +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        // A transfer can bring several status lines, for example a 100 before the real answer.
        // Each clears the reason, so the last one counts and one without words leaves it empty.
        if (line.substr(0, 5) == "HTTP/") {
            // "HTTP/1.1 500 Internal Server Error\r\n": keep the words after the code.
            auto sp1 = line.find(' ');
            auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
            t->reason.clear();
            if (sp2 != std::string_view::npos) {
                std::string_view r = line.substr(sp2 + 1);
                while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.remove_suffix(1);
                t->reason = std::string(r);
            }
        }
        return n;
    };
    auto finish = [this](std::unique_ptr<Transfer> t) {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(t));
    };
    // Starts a transfer on its handle; false (the reason in the transfer) when it cannot start.
    auto begin = [&](Transfer& t) {
        // A redirected transfer comes through here again with the handle it has, and all the
        // options are set anew for the new address.
        if (!t.easy) t.easy = Curl()->easy_init();
        if (!t.easy) {
            t.code = CURLE_FAILED_INIT;
            return false;
        }
        httpsetup::TransferOptions o;
        o.url = t.url;
        o.post = t.message.method == "POST";
        o.body = &t.message.body;
        o.settings = t.settings;
        o.headers = t.headerList;
        o.writeBody = writeBody;
        o.writeHeader = writeHeader;
        o.user = &t;
        o.errorBuffer = t.errorBuffer;
        std::string what;
        t.code = httpsetup::SetOptions(t.easy, o, what);
        if (t.code != CURLE_OK) {
            t.refusal = "the transfer cannot be set up (" + what + ": " + Curl()->easy_strerror(t.code) + ")";
            return false;
        }
        const CURLMcode added = Curl()->multi_add_handle(multi, t.easy);
        if (added != CURLM_OK) {
            t.code = CURLE_FAILED_INIT;
            t.refusal = std::string("the transfer cannot be started: ") + Curl()->multi_strerror(added);
            return false;
        }
        return true;
    };
    // A finished transfer whose answer redirects is sent on under the rules: true when it
    // runs again (a refused or failed one keeps its reason).
    auto followRedirect = [&](Transfer& t) {
        char* location = nullptr;
        if (t.code != CURLE_OK || !IsRedirect(t.status) ||
            Curl()->easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            return false;
        // Copied because the text belongs to the handle, which is about to be used again.
        const std::string to = location;
        // Judged against the address of this hop, not the one first asked for.
        std::string why = httpsetup::RedirectRefusal(t.message.method, t.url, to);
        if (why.empty() && t.redirects >= kMaxRedirects) why = "more than 10 redirects";
        if (!why.empty()) {
            // Named by its scheme and host only: the rest is the service's and may hold anything.
            const auto where = ParseHttpAddress(to);
            t.refusal = "the answer redirects to " + (where ? where->scheme + "://" + where->host : "an address") +
                        ", which is not followed: " + why;
            return false;
        }
        ++t.redirects;
        t.url = to;
        // What the redirecting answer left behind must go, or its body would be joined to the next
        // one and count towards the size limit.
        t.response.clear();
        t.reason.clear();
        t.status = 0;
        t.errorBuffer[0] = '\0';
        return begin(t);
    };

    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        std::vector<std::uint64_t> cancels;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Leaves the loop with incoming_ untouched; the destructor drops those transfers after
            // the join.
            if (stop_) break;
            // Both lists are taken under one lock, so a request sent and cancelled before this
            // round appears in both and is handed back without being started.
            added.swap(incoming_);
            cancels.swap(cancelled_);
        }
        auto isCancelled = [&](const Transfer& t) {
            return std::find(cancels.begin(), cancels.end(), t.id) != cancels.end();
        };
        // Cancelled transfers go back to the main thread, which lets go of them.
        for (auto it = running.begin(); it != running.end();) {
            if (!isCancelled(**it)) {
                ++it;
                continue;
            }
            Curl()->multi_remove_handle(multi, (*it)->easy);
            finish(std::move(*it));
            it = running.erase(it);
        }
        for (auto& t : added) {
            // A transfer that begin could not start goes straight to the finished ones, with its
            // reason for Deliver.
            if (!isCancelled(*t) && begin(*t))
                running.push_back(std::move(t));
            else
                finish(std::move(t));
        }

        int still = 0;
        Curl()->multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = Curl()->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The handle and the result are read before the removal, because removing a handle
            // invalidates the message.
            CURL* e = msg->easy_handle;
            const CURLcode code = msg->data.result;
            Curl()->multi_remove_handle(multi, e);
            auto it = std::find_if(running.begin(), running.end(),
                                   [e](const std::unique_ptr<Transfer>& t) { return t->easy == e; });
            if (it == running.end()) continue;
            Transfer& t = **it;
            t.code = code;
            Curl()->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t.status);
            // It keeps its place in running, and its handle, added again by begin, is driven from
            // the next round on.
            if (followRedirect(t)) continue;  // running again, on its new address
            // Moved out first, since erase destroys the list's element.
            std::unique_ptr<Transfer> done = std::move(*it);
            running.erase(it);
            finish(std::move(done));
        }
        // Sleeps until a socket has something to do, Send, Cancel or the destructor wakes it, or a
        // second has passed.
        Curl()->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Stopping: abandon what still runs.
    for (auto& t : running) Curl()->multi_remove_handle(multi, t->easy);
}

void HttpClient::CollectFinished(long long frame) {
    std::vector<std::unique_ptr<Transfer>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap keeps the lock short, so the worker hardly waits for the main thread.
        done.swap(finished_);
    }
    for (auto& t : done) {
        // A request cancelled meanwhile is left as Cancel set it.
        if (!t->request->isDone()) t->request->completedFrame = frame;
        collected_.push_back(std::move(t));
    }
}

void HttpClient::DeliverCollected(long long frame) {
    // Taken out before any callback runs: a callback may call Poll, which fills and empties
    // collected_ itself.
    auto list = std::move(collected_);
    collected_.clear();
    for (auto& t : list) Deliver(std::move(t), frame);
}

void HttpClient::Poll() {
    // Does both halves at once, without waiting for the frame hooks; the callbacks run inside this
    // call, and both frame numbers are the current one.
    CollectFinished(Time::frameCount);
    DeliverCollected(Time::frameCount);
}

void HttpClient::Deliver(std::unique_ptr<Transfer> t, long long frame) {
    HttpRequest& r = *t->request;
    if (r.done_) return;  // cancelled: its transfer is only let go of
    r.responseCode = t->status;
    r.text = std::move(t->response);
    // The specific causes come before the result code, because an oversized answer or a failed
    // start also sets an error code and would otherwise be reported in libcurl's general words. A
    // refused redirect ends as a Transport failure, with responseCode still holding its 3xx
    // status.
    if (t->tooLarge) {
        r.failure = HttpFailure::Transport;
        r.error = "the answer is larger than " + std::to_string(t->settings.maxResponseBytes) + " bytes";
        r.text.clear();
    } else if (!t->refusal.empty()) {
        r.failure = HttpFailure::Transport;
        r.error = t->refusal;
    } else if (t->code == CURLE_OPERATION_TIMEDOUT) {
        r.failure = HttpFailure::Timeout;
        // libcurl may leave the buffer empty; its general text for the code then serves.
        r.error = t->errorBuffer[0] ? t->errorBuffer : Curl()->easy_strerror(t->code);
    } else if (t->code != CURLE_OK) {
        r.failure = HttpFailure::Transport;
        r.error = t->errorBuffer[0] ? t->errorBuffer : Curl()->easy_strerror(t->code);
    } else if (t->status >= 400) {
        // The body stays in text, so the caller can read what the service said about the error.
        r.failure = HttpFailure::HttpStatus;
        r.error = std::to_string(t->status) + " " + (t->reason.empty() ? ReasonPhrase(t->status) : t->reason);
    } else {
        r.failure = HttpFailure::None;
        r.error.clear();
    }
    // Set before the callback, which thus sees a finished request and a lowered pending count, and
    // for which Cancel returns false.
    r.done_ = true;
    r.doneFrame = frame;
    --pending_;
    if (t->onDone) {
        // An exception derived from std::exception is logged here, so that the rest of the
        // collected list is still delivered.
        try {
            t->onDone(r);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception in an HTTP callback: ") + ex.what());
        }
    }
}

}  // namespace wbn::platform
