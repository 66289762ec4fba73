// The loopback research service stand-in: recorded requests, scripted answers, stalls, the default envelope.
#include "research/FakeResearchService.h"

#include "support/TestSupport.h"

// The packaged library is built with TLS.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>

#include <chrono>

namespace wbn::testing {

namespace {

// Answers the client's HTTP calls on a loopback port from a thread of its own. The handler turns
// each request into a record, and Next stores it and picks the answer by verb and endpoint; a
// stalled answer then waits on the condition variable until ReleaseStalls. Test thread and server
// threads share the records, scripts, counters and release flag, all guarded by one mutex.
// RawListener works below HTTP with plain sockets, and a pipe wakes its thread when it must stop.
constexpr const char* kBasePath = "/api/";

// Undoes form encoding: "a%20b+c" becomes "a b c". A percent sign without two characters after it
// is kept as it stands.
std::string Decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value: "a=1&b&c=x%3Dy" gives
// a="1", b="" and c="x=y". Order and duplicates are kept.
Fields DecodeFields(const std::string& text) {
    Fields out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos) out.emplace_back(Decode(pair), "");
        else out.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

// The first match wins. A missing field and an empty one both give "", which is why callers that
// must tell them apart ask Has first.
std::string Find(const Fields& fields, const std::string& name) {
    for (auto& [k, v] : fields)
        if (k == name) return v;
    return "";
}

bool Has(const Fields& fields, const std::string& name) {
    for (auto& [k, v] : fields)
        if (k == name) return true;
    return false;
}

}  // namespace

std::string RecordedRequest::Endpoint() const {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "/api/sessions/prelogin" gives "sessions/prelogin", and other paths come back whole.
    return path.rfind(kBasePath, 0) == 0 ? path.substr(std::string(kBasePath).size()) : path;
}

std::string RecordedRequest::Verb() const {
    return Has(formFields, "_method") ? Find(formFields, "_method") : method;
}

std::string RecordedRequest::Field(const std::string& name) const {
    // A form field that is present but empty still wins over a query field of the same name.
    return Has(formFields, name) ? Find(formFields, name) : Find(queryFields, name);
}

bool RecordedRequest::HasHeader(const std::string& name) const {
    for (auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return true;
    return false;
}

// Both texts go into the JSON as they are, so the caller must pass them already escaped.
// Envelope(4) gives {"http_code":200,"error_code":4,"error":""}, and further keys follow after a
// comma.
Answer Answer::Envelope(int errorCode, const std::string& error, const std::string& keys, int status) {
    std::string body = "{\"http_code\":" + std::to_string(status) + ",\"error_code\":" + std::to_string(errorCode) +
                       ",\"error\":\"" + error + "\"";
    if (!keys.empty()) body += "," + keys;
    body += "}";
    return Answer{status, body, false, ""};
}

struct FakeResearchService::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// The handlers are set and the port bound before the thread starts, so BaseUrl is right from the
// outset. The constructor returns only once the server is running.
FakeResearchService::FakeResearchService() : impl_(std::make_unique<Impl>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        const auto q = req.target.find('?');
        r.query = q == std::string::npos ? "" : req.target.substr(q + 1);
        r.queryFields = DecodeFields(r.query);
        r.body = req.body;
        if (req.method == "POST") r.formFields = DecodeFields(req.body);
        // The library adds these four entries itself; the client never sent them.
        for (auto& [k, v] : req.headers)
            if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT")
                r.headers.emplace_back(k, v);
        // Recorded before any stall, so a request that is still waiting already shows in Count and
        // Requests.
        const Answer answer = Next(r);
        if (answer.stall) {
            std::unique_lock<std::mutex> lock(mutex_);
            // The flag is tested under the lock, so a release that came first is not missed. The
            // time limit frees the handler even if nobody releases it.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
        }
        res.status = answer.status;
        if (!answer.location.empty()) res.set_header("Location", answer.location);
        res.set_content(answer.body, "application/json");
    };
    // Two HTTP methods are enough, since PATCH and DELETE are told apart by the "_method" field.
    impl_->server.Get(".*", handle);
    impl_->server.Post(".*", handle);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeResearchService::~FakeResearchService() {
    // Stalled handlers must be let go first, or stopping and joining would wait for them.
    ReleaseStalls();
    impl_->server.stop();
    impl_->thread.join();
}

std::string FakeResearchService::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/api";
}

void FakeResearchService::Script(const std::string& verb, const std::string& endpoint, std::vector<Answer> answers) {
    std::lock_guard<std::mutex> lock(mutex_);
    release_ = false;  // a new script stalls again
    scripts_[verb + " " + endpoint] = std::move(answers);
    calls_[verb + " " + endpoint] = 0;
}

// With two scripted answers, calls 0 and 1 take them and call 2 gets the default. The answer is
// returned as a copy, so the handler can use it after the lock is gone.
Answer FakeResearchService::Next(const RecordedRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    const std::string key = request.Verb() + " " + request.Endpoint();
    auto it = scripts_.find(key);
    const std::size_t call = calls_[key]++;
    if (it == scripts_.end() || call >= it->second.size()) return Answer::Ok();
    return it->second[call];
}

std::vector<RecordedRequest> FakeResearchService::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int FakeResearchService::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(requests_.size());
}

void FakeResearchService::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Scripts and call counters stay, so a script carries on where it was.
    requests_.clear();
}

void FakeResearchService::ReleaseStalls() {
    {
        // Setting the flag under the lock keeps a handler from missing the wake-up between its
        // test and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

// ---- RawListener ----

RawListener::RawListener(Mode mode, std::string reply) : mode_(mode), reply_(std::move(reply)) {
    fd_ = BindLoopbackSocket(port_);
    listen(fd_, 8);
    // If the pipe fails, both ends are -1; poll ignores such an entry, and the thread then ends by
    // its idle timeout.
    if (pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
    thread_ = std::thread([this] { Run(); });
}

RawListener::~RawListener() {
    // The byte wakes the poll in Run. The sockets are closed only after the join, when no other
    // thread uses them or held_.
    if (stop_[1] >= 0) (void)write(stop_[1], "x", 1);
    thread_.join();
    close(fd_);
    for (int fd : stop_)
        if (fd >= 0) close(fd);
    for (int c : held_) close(c);
}

std::string RawListener::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }

void RawListener::Run() {
    for (;;) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        // Ends on a stop signal, an error or 20 seconds without a connection; stopping takes
        // precedence over a waiting client.
        if (poll(p, 2, 20000) <= 0 || p[1].revents || !(p[0].revents & POLLIN)) return;
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        pollfd in{c, POLLIN, 0};
        if (poll(&in, 1, 2000) > 0) (void)read(c, buf, sizeof buf);  // the request has arrived
        if (mode_ == Mode::Reply) {
            for (std::size_t sent = 0; sent < reply_.size();) {
                // One write may take only part of the reply, so the loop goes on from the bytes
                // already sent.
                const ssize_t n = write(c, reply_.data() + sent, reply_.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            close(c);
        } else if (mode_ == Mode::Reset) {
            linger l{1, 0};  // closing now sends a reset, not an orderly end
            setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            close(c);
        } else {
            // Kept open so that the client sees neither data nor a close; the destructor closes
            // it.
            held_.push_back(c);
        }
    }
}

}  // namespace wbn::testing
