#include "research/internal/ServerApiRequest.h"

#include "platform/object/Engine.h"
#include "research/client/TraceHaven.h"
#include "research/utils/URL.h"

namespace wbn::TraceHavenSDK::Internal {

ServerApiRequest::~ServerApiRequest() { Cancel(); }

void ServerApiRequest::Process() {
    client_.ResetInteractionTimer();
    const Server& server = client_.Server();
    std::string address = Utils::URL::Combine(server.Url, Endpoint);
    const std::string& body = Data;
    const bool loggedIn = client_.LoggedIn();

    if (Method == HTTPMethods::Get) {
        // Every value is escaped, the session key too, so that no key can change the query.
        platform::FormFields query = {{"data", body}};
        if (loggedIn) {
            query.emplace_back("api_key", client_.ApiKey());
            query.emplace_back("embedded", "False");
        } else {
            query.emplace_back("game", std::to_string(server.GameId));
            query.emplace_back("version", server.GameVersion);
            query.emplace_back("platform", std::to_string(TraceHaven::PlatformId));
        }
        address += "?" + platform::HttpClient::EncodeForm(query);
    }
    m_webRequest.Reset(address);
    if (Method != HTTPMethods::Get) {
        if (loggedIn) {
            m_webRequest.AddField("api_key", client_.ApiKey());
            m_webRequest.AddField("embedded", "False");
        } else {
            m_webRequest.AddField("game", std::to_string(server.GameId));
            m_webRequest.AddField("version", server.GameVersion);
            m_webRequest.AddField("platform", std::to_string(TraceHaven::PlatformId));
        }
        m_webRequest.AddField("data", body);
    }

    std::shared_ptr<platform::HttpRequest> http = m_webRequest.Send(client_.Http());
    if (FireAndForget) return;  // the transfer runs to its end unobserved
    if (!http) {
        client_.OnUnsentRequest(*this);
        return;
    }
    transfer_ = http;
    answerRoutine_ = client_.StartCoroutine(AnswerRoutine(std::move(http)));
}

platform::Routine ServerApiRequest::AnswerRoutine(std::shared_ptr<platform::HttpRequest> http) {
    co_await http->Wait();
    transfer_.reset();
    client_.OnServerAnswer(*this, *http);
}

void ServerApiRequest::Cancel() {
    if (answerRoutine_.IsRunning() && platform::Engine::Current()) client_.StopCoroutine(answerRoutine_);
    answerRoutine_ = {};
    // The service's answer is no longer wanted: its transfer stops too.
    if (transfer_ && client_.HttpIfAny()) client_.HttpIfAny()->Cancel(transfer_);
    transfer_.reset();
}

}  // namespace wbn::TraceHavenSDK::Internal
