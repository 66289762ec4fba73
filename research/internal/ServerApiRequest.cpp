#include "research/internal/ServerApiRequest.h"

#include "platform/object/Engine.h"
#include "research/client/TraceHaven.h"
#include "research/utils/URL.h"

namespace wbn::TraceHavenSDK::Internal {

ServerApiRequest::~ServerApiRequest() { Cancel(); }

namespace {

// Who is asking: the session while logged in, else the game, its version and platform.
platform::FormFields SessionFields(TraceHaven& client) {
    if (client.LoggedIn()) return {{"api_key", client.ApiKey()}, {"embedded", "False"}};
    const Server& server = client.Server();
    return {{"game", std::to_string(server.GameId)},
            {"version", server.GameVersion},
            {"platform", std::to_string(TraceHaven::PlatformId)}};
}

}  // namespace

void ServerApiRequest::Process() {
    client_.ResetInteractionTimer();
    std::string address = Utils::URL::Combine(client_.Server().Url, Endpoint);
    const platform::FormFields session = SessionFields(client_);
    if (Method == HTTPMethods::Get) {
        // Every value is escaped, the session key too, so that no value can change the query.
        platform::FormFields query = {{"data", Data}};
        query.insert(query.end(), session.begin(), session.end());
        address += "?" + platform::HttpClient::EncodeForm(query);
        m_webRequest.Reset(address);
    } else {
        m_webRequest.Reset(address);
        for (auto& [name, value] : session) m_webRequest.AddField(name, value);
        m_webRequest.AddField("data", Data);
    }

    std::shared_ptr<platform::HttpRequest> http = m_webRequest.Send(client_.Http());
    if (FireAndForget) {
        // Its answer is not read, but the client counts the transfers under way.
        transfer_ = std::move(http);
        return;
    }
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

bool ServerApiRequest::TransferRunning() const { return transfer_ && !transfer_->isDone(); }

void ServerApiRequest::Cancel() {
    if (answerRoutine_.IsRunning() && platform::Engine::Current()) client_.StopCoroutine(answerRoutine_);
    answerRoutine_ = {};
    // The service's answer is no longer wanted: its transfer stops too.
    if (transfer_ && client_.HttpIfAny()) client_.HttpIfAny()->Cancel(transfer_);
    transfer_.reset();
}

}  // namespace wbn::TraceHavenSDK::Internal
