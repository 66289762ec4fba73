#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>

#include "platform/object/Engine.h"
#include "platform/object/EngineLocal.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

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
    void Install(Engine& e, const std::shared_ptr<HttpPump>& self) {
        e.AddSystem(FramePhase::Draw, [self] {
            for (auto* c : Clients()) c->CollectFinished(Time::frameCount);
        }, INT_MAX);
        e.AddSystem(FramePhase::Input, [self] {
            auto clients = Clients();
            for (auto* c : clients)
                if (std::find(Clients().begin(), Clients().end(), c) != Clients().end())
                    c->DeliverCollected(Time::frameCount);
        }, Input::kSystemOrder - 10);
    }
};

void GlobalInit() {
    static bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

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

}  // namespace

struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;  // only the main thread reads or writes it
    HttpCallback onDone;
    std::string url;
    std::string body;  // the POST body; curl reads it while the transfer runs
    bool post = false;
    HttpSettings settings;
    // Written by the worker, read by the main thread after the hand-over.
    CURL* easy = nullptr;
    std::string response;
    std::string reason;  // from the last status line
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    long status = 0;
};

detail::WaitAwaiter HttpRequest::Wait() const {
    auto self = shared_from_this();
    return Until([self] { return self->done_; });
}

HttpClient::HttpClient(HttpSettings settings) : settings_(settings) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("HTTP: the transfer engine cannot start; every request will fail");
    Clients().push_back(this);
    if (multi_) worker_ = std::thread([this] { Worker(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    auto& v = Clients();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

std::string HttpClient::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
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
        if (!out.empty()) out.push_back('&');
        out += Escape(name);
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpCallback onDone) {
    return Start("GET", url, {}, std::move(onDone));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const FormFields& query, HttpCallback onDone) {
    std::string full = url;
    if (!query.empty()) {
        full += url.find('?') == std::string::npos ? '?' : '&';
        full += EncodeForm(query);
    }
    return Start("GET", full, {}, std::move(onDone));
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, const FormFields& fields,
                                                  HttpCallback onDone) {
    return Start("POST", url, EncodeForm(fields), std::move(onDone));
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& method, const std::string& url, std::string body,
                                               HttpCallback onDone) {
    auto req = std::make_shared<HttpRequest>();
    req->method = method;
    req->url = url;
    auto t = std::make_unique<Transfer>();
    t->request = req;
    t->onDone = std::move(onDone);
    t->url = url;
    t->body = std::move(body);
    t->post = method == "POST";
    t->settings = settings_;
    EngineLocal<HttpPump>::Get();  // make sure this engine hands results over
    ++pending_;
    if (!multi_) {
        t->code = CURLE_FAILED_INIT;
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(t));
        return req;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return req;
}

void HttpClient::Worker() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> running;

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

    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            added.swap(incoming_);
        }
        for (auto& t : added) {
            CURL* e = curl_easy_init();
            t->easy = e;
            if (!e) {
                t->code = CURLE_FAILED_INIT;
                std::lock_guard<std::mutex> lock(mutex_);
                finished_.push_back(std::move(t));
                continue;
            }
            curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
            // Certificates are always checked; there is no setting to turn that off.
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(std::max(1.0, t->settings.connectTimeoutSeconds * 1000.0)));
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(std::max(1.0, t->settings.timeoutSeconds * 1000.0)));
            curl_easy_setopt(e, CURLOPT_USERAGENT, "Wumbelins");
            curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, writeHeader);
            curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
            curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
            if (t->post) {
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            }
            curl_multi_add_handle(multi, e);
            running.push_back(std::move(t));
        }

        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            auto it = std::find_if(running.begin(), running.end(),
                                   [e](const std::unique_ptr<Transfer>& t) { return t->easy == e; });
            CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, e);
            if (it == running.end()) {
                curl_easy_cleanup(e);
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(*it);
            running.erase(it);
            t->code = code;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t->status);
            curl_easy_cleanup(e);
            t->easy = nullptr;
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.push_back(std::move(t));
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Stopping: abandon what still runs.
    for (auto& t : running) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
    }
}

void HttpClient::CollectFinished(long long frame) {
    std::vector<std::unique_ptr<Transfer>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
    }
    for (auto& t : done) {
        t->request->completedFrame = frame;
        collected_.push_back(std::move(t));
    }
}

void HttpClient::DeliverCollected(long long frame) {
    auto list = std::move(collected_);
    collected_.clear();
    for (auto& t : list) Deliver(std::move(t), frame);
}

void HttpClient::Poll() {
    CollectFinished(Time::frameCount);
    DeliverCollected(Time::frameCount);
}

void HttpClient::Deliver(std::unique_ptr<Transfer> t, long long frame) {
    HttpRequest& r = *t->request;
    r.responseCode = t->status;
    r.text = std::move(t->response);
    if (t->tooLarge) {
        r.failure = HttpFailure::Transport;
        r.error = "the answer is larger than " + std::to_string(t->settings.maxResponseBytes) + " bytes";
        r.text.clear();
    } else if (t->code == CURLE_OPERATION_TIMEDOUT) {
        r.failure = HttpFailure::Timeout;
        r.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(t->code);
    } else if (t->code != CURLE_OK) {
        r.failure = HttpFailure::Transport;
        r.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(t->code);
    } else if (t->status >= 400) {
        r.failure = HttpFailure::HttpStatus;
        r.error = std::to_string(t->status) + " " + (t->reason.empty() ? ReasonPhrase(t->status) : t->reason);
    } else {
        r.failure = HttpFailure::None;
        r.error.clear();
    }
    r.done_ = true;
    r.doneFrame = frame;
    --pending_;
    if (t->onDone) {
        try {
            t->onDone(r);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception in an HTTP callback: ") + ex.what());
        }
    }
}

}  // namespace wbn::platform
