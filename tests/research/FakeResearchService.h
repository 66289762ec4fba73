#pragma once
// A loopback stand-in for the research service (cpp-httplib on 127.0.0.1, an
// ephemeral port). It records every request (method, path, query and form
// fields in order, headers, raw body) and answers each endpoint's calls from a
// script, in call order; calls past the script get the default answer, an
// envelope with error code 0. An answer can stall until ReleaseStalls (which
// lets every stall through until the next Script) or the service's end.
//
// RawListener plays the faults HTTP cannot: a connection reset as soon as the
// request arrives, a connection that never answers, or a fixed reply of raw
// bytes (an answer cut off without a length) after which it closes.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wbn::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // "/api/sessions"
    std::string query;   // as sent, undecoded
    std::string body;    // as sent
    Fields queryFields;  // decoded, in order
    Fields formFields;   // decoded, in order
    Fields headers;      // as the server saw them (its own additions left out)

    // The endpoint below the base path ("sessions/prelogin").
    std::string Endpoint() const;
    // The operation's method: the "_method" form field, else the HTTP method.
    std::string Verb() const;
    // A form field, else a query field; "" when neither has it.
    std::string Field(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

struct Answer {
    int status = 200;
    std::string body;
    bool stall = false;  // answer only when the stalls are released
    std::string location;  // sent as the Location header (a redirect)

    // An envelope with the given code (and message), plus further JSON keys ("\"a\":1,\"b\":2").
    static Answer Envelope(int errorCode, const std::string& error = "", const std::string& keys = "",
                           int status = 200);
    static Answer Ok(const std::string& keys = "") { return Envelope(0, "", keys); }
    static Answer Raw(int status, std::string body) { return Answer{status, std::move(body), false, ""}; }
    static Answer Stall() { return Answer{200, "{}", true, ""}; }
    static Answer Redirect(std::string to, int status = 302) { return Answer{status, "", false, std::move(to)}; }
};

class FakeResearchService {
public:
    FakeResearchService();
    ~FakeResearchService();
    FakeResearchService(const FakeResearchService&) = delete;
    FakeResearchService& operator=(const FakeResearchService&) = delete;

    // "http://127.0.0.1:PORT/api"
    std::string BaseUrl() const;
    // Answers, in call order, for the calls of `verb` ("GET", "POST", "PATCH", "DELETE") to `endpoint`.
    void Script(const std::string& verb, const std::string& endpoint, std::vector<Answer> answers);
    std::vector<RecordedRequest> Requests() const;
    int Count() const;
    void ClearRequests();
    void ReleaseStalls();

private:
    Answer Next(const RecordedRequest& request);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, std::vector<Answer>> scripts_;
    std::map<std::string, std::size_t> calls_;
};

class RawListener {
public:
    enum class Mode { Reset, Silent, Reply };
    // `reply` is what Mode::Reply writes, byte for byte, before it closes the connection.
    explicit RawListener(Mode mode, std::string reply = "");
    ~RawListener();
    std::string BaseUrl() const;

private:
    void Run();
    Mode mode_;
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::vector<int> held_;
};

}  // namespace wbn::testing
