/*
 * Answers requests from the local key-value store instead of over the network. Process either runs
 * Answer at once, for a fire-and-forget request, or starts a routine that waits for the end of the
 * frame and hands the text to the client. Answer chooses by Endpoint and then by Method, and it
 * changes the store as well as producing the text, so calling it twice repeats its effects. Cancel
 * stops a routine that is still waiting, and the destructor relies on it.
 */
#include "research/internal/StubbedApiRequest.h"

#include "platform/store/KeyValueStore.h"
#include "platform/object/Engine.h"
#include "research/client/TraceHaven.h"
#include "research/internal/JsonWriter.h"
#include "research/internal/RequestRecords.h"
#include "research/internal/ResponseRecords.h"
#include "research/internal/User.h"

namespace wbn::TraceHavenSDK::Internal {

namespace {

std::string DataAnswer(const std::string& value) { return JsonObjectWriter().Field("data", value).Finish(); }

// A key that was never set reads as an empty JSON object, which DataAnswer then wraps as
// {"data":"{}"}.
std::string Stored(const std::string& key) {
    return platform::KeyValueStore::Current().GetString(key, "{}");
}

}  // namespace

StubbedApiRequest::~StubbedApiRequest() { Cancel(); }

void StubbedApiRequest::Process() {
    // Nothing waits for a fire-and-forget answer: what it does to the store is done now.
    if (FireAndForget) {
        Answer();
        return;
    }
    answerRoutine_ = client_.StartCoroutine(AnswerRoutine());
}

void StubbedApiRequest::Cancel() {
    // The routine is stopped through the client only while an engine exists; otherwise just the
    // handle is dropped.
    if (answerRoutine_.IsRunning() && platform::Engine::Current()) client_.StopCoroutine(answerRoutine_);
    answerRoutine_ = {};
}

platform::Routine StubbedApiRequest::AnswerRoutine() {
    co_await platform::EndOfFrame();
    // Answer runs after the wait, so it sees the user and the store as they are by then, and a
    // request cancelled earlier leaves the store unchanged.
    client_.OnStubAnswer(*this, Answer());
}

std::string StubbedApiRequest::Answer() {
    if (Endpoint == TraceHaven::API_Session) {
        // A post to the session endpoint is a login; other methods change nothing.
        if (Method != HTTPMethods::Post) return "{}";
        client_.SetLastUsername(client_.m_stubUsername);
        client_.SetLastPassword(client_.m_stubPassword);
        return client_.LoginStub();
    }
    if (Endpoint == TraceHaven::API_Session_PreLogin) return "{\"groups\":[]}";
    if (Endpoint == TraceHaven::API_GameData) return GameDataAnswer();
    if (Endpoint == TraceHaven::API_GameTeamData) return TeamDataAnswer();
    return "{}";
}

std::string StubbedApiRequest::GameDataAnswer() {
    auto& store = platform::KeyValueStore::Current();
    // Without a user the id counts as 0, so logged-out calls share one entry.
    const std::string key = PP_StubbedGameData + std::to_string(client_.User() ? client_.User()->Id() : 0);
    switch (Method) {
        case HTTPMethods::Delete: store.DeleteKey(key); return "{}";
        case HTTPMethods::Post: store.SetString(key, Data); return "{}";
        case HTTPMethods::Get: return DataAnswer(Stored(key));
        default: return "{}";
    }
}

std::string StubbedApiRequest::TeamDataAnswer() {
    auto& store = platform::KeyValueStore::Current();
    // Post and Delete act on the logged-in user's own team and ignore any team_id in the request;
    // Get goes by the requested id.
    const int ownTeam = client_.User() ? client_.User()->TeamId() : 0;
    const std::string ownKey = PP_StubbedTeamData + std::to_string(ownTeam);
    switch (Method) {
        case HTTPMethods::Delete: store.DeleteKey(ownKey); return "{}";
        case HTTPMethods::Post: {
            // The caller's value, not the request that carried it, as the service keeps it.
            SetGameTeamDataRequest request;
            // When the body cannot be read as a request record, the raw text is stored instead.
            store.SetString(ownKey, SetGameTeamDataRequest::Read(Data, request) ? request.data : Data);
            return "{}";
        }
        case HTTPMethods::Get: {
            GetGameTeamDataRequest request;
            if (!GetGameTeamDataRequest::Read(Data, request)) return DataAnswer("{}");
            // A negative id asks for all of the user's teams, and with no user that list is empty.
            if (request.team_id >= 0) return DataAnswer(Stored(PP_StubbedTeamData + std::to_string(request.team_id)));
            std::vector<TeamData> teams;
            if (client_.User())
                for (const Team& team : client_.User()->Teams())
                    teams.push_back({team.id, Stored(PP_StubbedTeamData + std::to_string(team.id))});
            return WriteTeamsData(teams);
        }
        default: return "{}";
    }
}

}  // namespace wbn::TraceHavenSDK::Internal
