#pragma once
// One request to the research service, as the client's queue holds it: where
// it goes, how, its body and its four handlers (the client's own, and the
// caller's). Requests are pooled and filled again for each use.
//
// Every queued request ends in exactly one outcome: one success handler or
// one failure handler is called, once. `answered` marks that the outcome has
// been given.
#include <cstdint>
#include <functional>
#include <string>

namespace wbn::TraceHavenSDK::Internal {

enum class HTTPMethods : std::uint8_t { Get = 0, Head = 1, Post = 2, Put = 3, Delete = 4, Patch = 5 };

using ResponseHandler = std::function<void(const std::string&)>;

enum class RequestKind { Server, Stubbed };

class ApiRequest {
public:
    virtual ~ApiRequest() = default;

    std::string Endpoint;
    HTTPMethods Method = HTTPMethods::Get;
    bool FireAndForget = false;
    bool ResendOnFailure = false;
    std::string Data;  // the body
    ResponseHandler OnSuccess, OnFailure;              // the client's own
    ResponseHandler OnSuccessClient, OnFailureClient;  // the caller's

    // Set each time the request is filled; tells one use of a pooled request from the next.
    unsigned long long serial = 0;
    // The outcome has been given (a handler was called).
    bool answered = false;
    // The message of the last recoverable error, told to the caller should the request be dropped.
    std::string lastError;

    // Sends the request; its answer reaches the client later (or never, when fire-and-forget).
    virtual void Process() {}
    // Stops waiting for an answer that is no longer wanted (the queue was cleared); a fire-and-forget
    // transfer still running stops too.
    virtual void Cancel() {}
    // A fire-and-forget request's transfer has been started and has not ended yet.
    virtual bool TransferRunning() const { return false; }
    virtual RequestKind Kind() const = 0;

    // The handler that gives the outcome: the client's own when there is one, else the caller's.
    const ResponseHandler& SuccessHandler() const { return OnSuccess ? OnSuccess : OnSuccessClient; }
    const ResponseHandler& FailureHandler() const { return OnFailure ? OnFailure : OnFailureClient; }
};

}  // namespace wbn::TraceHavenSDK::Internal
