// The request queue and the handling of answers: one request in flight at a
// time, and each one ending in exactly one outcome.
//
// An answer with error code 0 succeeds. A fatal code tells the caller, shows the
// error panel's fatal style (or, without a panel, aborts the session) and
// leaves what waits in the queue waiting. A recoverable error on a request that
// may be resent, while logged in and with an error panel, puts the request back
// at the head of the queue and offers Retry and Abort without telling the
// caller yet; otherwise the caller is told and the queue moves on.
#include "platform/object/Log.h"
#include "research/client/TraceHaven.h"
#include "research/internal/AnswerText.h"
#include "research/internal/ServerApiRequest.h"
#include "research/internal/StubbedApiRequest.h"

namespace wbn::TraceHavenSDK {

using namespace Internal;

void TraceHaven::SendAPIRequest(const std::string& endpoint, HTTPMethods method, RequestFlags flags, std::string data,
                                Handler onSuccess, Handler onFailure, Handler onSuccessClient,
                                Handler onFailureClient) {
    std::unique_ptr<ApiRequest> request = m_requestPool.Take();
    if (!request || request->Kind() != m_apiRequestType) {
        if (m_apiRequestType == RequestKind::Stubbed) request = std::make_unique<StubbedApiRequest>(*this);
        else request = std::make_unique<ServerApiRequest>(*this);
    }
    static unsigned long long serials = 0;
    request->serial = ++serials;
    request->Endpoint = endpoint;
    request->Method = method;
    request->Data = std::move(data);
    request->OnSuccess = std::move(onSuccess);
    request->OnFailure = std::move(onFailure);
    request->OnSuccessClient = std::move(onSuccessClient);
    request->OnFailureClient = std::move(onFailureClient);
    request->FireAndForget = (static_cast<int>(flags) & static_cast<int>(RequestFlags::FireAndForget)) != 0;
    request->ResendOnFailure = (static_cast<int>(flags) & static_cast<int>(RequestFlags::ResendOnFailure)) != 0;
    request->answered = false;
    request->lastError.clear();
    if (request->FireAndForget) {
        // Never answered and never pooled.
        SendFireAndForget(std::move(request));
        return;
    }
    m_queue.push_back(std::move(request));
    ProcessRequestQueue();
}

void TraceHaven::ProcessRequestQueue() {
    if (m_activeRequest || m_queue.empty()) return;
    m_activeRequest = std::move(m_queue.front());
    m_queue.pop_front();
    m_activeRequest->Process();
}

void TraceHaven::RetryFailedRequest() { ProcessRequestQueue(); }

void TraceHaven::ProcessNextQueuedRequest(unsigned long long finished) {
    // Only the request that finished leaves; a handler may already have cleared it or started another.
    if (m_activeRequest && m_activeRequest->serial == finished) m_requestPool.Return(std::move(m_activeRequest));
    ProcessRequestQueue();
}

std::vector<std::unique_ptr<ApiRequest>> TraceHaven::ClearRequestQueue() {
    std::vector<std::unique_ptr<ApiRequest>> dropped;
    auto drop = [&](std::unique_ptr<ApiRequest> request) {
        request->Cancel();
        if (request->answered) m_requestPool.Return(std::move(request));
        else dropped.push_back(std::move(request));
    };
    auto waiting = std::move(m_queue);
    m_queue.clear();
    for (auto& request : waiting) drop(std::move(request));
    if (m_activeRequest) drop(std::move(m_activeRequest));
    return dropped;
}

void TraceHaven::TellDropped(std::vector<std::unique_ptr<ApiRequest>> dropped) {
    for (auto& request : dropped) {
        request->answered = true;
        const Handler handler = request->FailureHandler();
        const std::string message = request->lastError.empty() ? std::string(kRequestDropped) : request->lastError;
        m_requestPool.Return(std::move(request));
        if (handler) handler(message);
    }
}

void TraceHaven::AbortSession() {
    auto dropped = ClearRequestQueue();
    ResetSessionData();
    HideAllUI();
    TellDropped(std::move(dropped));
    onSessionAborted.Raise();
}

// ---- Answers ----

std::string TraceHaven::MessageFor(ErrorCodes code) const {
    auto it = ErrorMessages.find(code);
    return it == ErrorMessages.end() ? std::string() : it->second;
}

void TraceHaven::OnServerAnswer(ApiRequest& request, const platform::HttpRequest& http) {
    if (m_activeRequest.get() != &request) return;
    ResponseData envelope;
    bool haveEnvelope = false;
    if (http.failure == platform::HttpFailure::None || http.failure == platform::HttpFailure::HttpStatus) {
        std::string error;
        haveEnvelope = Read(http.text, envelope, error);
        // The answer may hold the session key, and the reader's message is ours: a redacted excerpt is logged.
        if (!haveEnvelope) LogErrorF("Failed to parse JSON response: {0}\n{1}", error, RedactedForLog(http.text));
    }
    if (http.failure == platform::HttpFailure::None) {
        if (haveEnvelope) HandleEnvelope(request, envelope, http.text);
        else HandleFatal(request, static_cast<int>(ErrorCodes::ConnectivityError));
        return;
    }
    // An error status carries the service's own words.
    LogErrorF("WWW Error: {0}", ForLog(http.error));
    if (http.failure == platform::HttpFailure::Timeout) {
        HandleRecoverable(request, MessageFor(ErrorCodes::ConnectionTimedOut));
    } else if (haveEnvelope && envelope.http_code >= 1 && envelope.error_code != 0) {
        HandleEnvelope(request, envelope, http.text);
    } else {
        // An error status that claims success, or says nothing readable, is still an error.
        HandleRecoverable(request, MessageFor(ErrorCodes::ConnectivityError));
    }
}

void TraceHaven::OnStubAnswer(ApiRequest& request, const std::string& text) {
    if (m_activeRequest.get() == &request) HandleSuccess(request, text);
}

void TraceHaven::OnUnsentRequest(ApiRequest& request) {
    if (m_activeRequest.get() == &request) HandleRecoverable(request, MessageFor(ErrorCodes::ConnectivityError));
}

void TraceHaven::HandleEnvelope(ApiRequest& request, const ResponseData& envelope, const std::string& text) {
    const int code = envelope.error_code;
    switch (ClassifyErrorCode(code)) {
        case ErrorClass::Success: HandleSuccess(request, text); break;
        case ErrorClass::Fatal: HandleFatal(request, code); break;
        case ErrorClass::RecoverableTableText: HandleRecoverable(request, MessageFor(static_cast<ErrorCodes>(code))); break;
        case ErrorClass::RecoverableServiceText: {
            // A service that says nothing gets the table's text, so that the player is never shown a blank;
            // one that says too much is cut to what the panels have room for.
            std::string message = BoundedForDisplay(envelope.error);
            if (message.empty()) message = MessageFor(static_cast<ErrorCodes>(code));
            if (message.empty()) message = MessageFor(ErrorCodes::ApiKeyMissing);
            HandleRecoverable(request, message);
            break;
        }
    }
}

void TraceHaven::HandleSuccess(ApiRequest& request, const std::string& text) {
    if (auto* panel = ErrorPanel(); panel && panel->IsVisible()) panel->Hide();
    request.answered = true;
    const Handler handler = request.SuccessHandler();
    const auto serial = request.serial;
    if (handler) handler(text);
    ProcessNextQueuedRequest(serial);
}

void TraceHaven::HandleRecoverable(ApiRequest& request, const std::string& message) {
    LogErrorF("Recoverable error: {0}", ForLog(message));
    if (LoggedIn() && request.ResendOnFailure && ErrorPanel()) {
        // Offered for retry: the outcome comes with the retry's answer, or the caller hears of an abort.
        request.lastError = message;
        m_queue.push_front(std::move(m_activeRequest));
        ErrorPanel()->Show(ErrorPanelStyle::RetryAbort, ConnectionError);
        return;
    }
    request.answered = true;
    const Handler handler = request.FailureHandler();
    const auto serial = request.serial;
    if (handler) handler(message);
    ProcessNextQueuedRequest(serial);
}

void TraceHaven::HandleFatal(ApiRequest& request, int code) {
    const std::string text = MessageFor(static_cast<ErrorCodes>(code));
    LogErrorF("Fatal error: {0} [code {1}]", text, ErrorCodeName(code));
    request.answered = true;
    const Handler handler = request.FailureHandler();
    // Not queued again, and the queue is not started: what waits stays waiting.
    m_requestPool.Return(std::move(m_activeRequest));
    if (auto* panel = ErrorPanel()) {
        HideAllUI();
        panel->Show(ErrorPanelStyle::Fatal, text);
    } else {
        AbortSession();
    }
    if (handler) handler(text);
}

}  // namespace wbn::TraceHavenSDK
