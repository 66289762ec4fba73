// The client's operations: each checks its preconditions, logs its name and
// queues its request with the client's own handlers and the caller's.
#include "research/client/LogData.h"
#include "research/client/TraceHaven.h"
#include "research/internal/RequestRecords.h"
#include "research/internal/User.h"

namespace wbn::TraceHavenSDK {

using namespace Internal;

namespace {

// One shared bit is enough, so a call can pass several preconditions in one value and each is
// tested on its own.
bool Has(Preconditions set, Preconditions flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }

// Handlers are optional, and calling an empty std::function would throw.
void Call(const TraceHaven::Handler& handler, const std::string& text) {
    if (handler) handler(text);
}

}  // namespace

// The first condition that fails ends the check, and its message reaches the caller before the
// operation itself returns. An inactive client refuses without calling the handler. Callers must
// return at once on false, before they change any state.
bool TraceHaven::AssertPrecondition(const Handler& onFailure, Preconditions preconditions) const {
    if (m_inactive) return false;
    if (Has(preconditions, Preconditions::LoggedIn) && !LoggedIn()) {
        Call(onFailure, "A recognised user must be logged in");
        return false;
    }
    // Only waiting requests count here: the one in flight has already been moved from m_queue to
    // m_activeRequest.
    if (Has(preconditions, Preconditions::RequestQueueEmpty) && !m_queue.empty()) {
        Call(onFailure, "The request queue is not empty");
        return false;
    }
    return true;
}

// Wraps the caller's failure handler so that the log names the operation. The log gets the text
// through ForLog, the caller gets it unchanged. The name is kept as a bare pointer until the
// answer comes, so pass a string literal.
TraceHaven::Handler TraceHaven::OwnFailure(const char* operation, Handler onFailureClient) {
    return [this, operation, onFailureClient](const std::string& message) {
        LogErrorF("{0} failure: {1}", operation, ForLog(message));
        Call(onFailureClient, message);
    };
}

void TraceHaven::PreLogin(const std::string& username, const std::string& password, Handler onSuccess,
                          Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::RequestQueueEmpty)) return;
    LogF("PreLogin: {0}", UserNameForLog(username));
    SetLastUsername(username);
    // Remembered across runs only once a login with it succeeds.
    KeepPasswordForThisRun(password);
    // This comes before the send, because a stub may answer, and its handlers may log, before
    // SendAPIRequest returns.
    KeepOutOfLog(password);
    SetLastGroup(0);
    Log("Send request");
    // Without ResendOnFailure a recoverable error is not held for Retry: HandleRecoverable tells
    // the caller and the queue moves on.
    SendAPIRequest(API_Session_PreLogin, HTTPMethods::Post, RequestFlags::None,
                   PreLoginRequest{username, password}.ToJson(),
                   [this, onSuccess](const std::string& text) { OnPreLoginSuccess(text, onSuccess); },
                   OwnFailure("PreLogin", onFailure), onSuccess, onFailure);
}

// The entered name, password and group are stored before the answer is known; the session state
// itself changes only in OnLoginSuccess.
void TraceHaven::Login(const std::string& username, const std::string& password, int group, Handler onSuccess,
                       Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::RequestQueueEmpty)) return;
    LogF("Login: {0}", UserNameForLog(username));
    SetLastUsername(username);
    KeepPasswordForThisRun(password);
    KeepOutOfLog(password);
    SetLastGroup(group);
    // A client that has no universal id yet sends an empty one.
    LoginRequest request{username, password, group, UniversalId().value_or(""), false};
    Handler ownFailure = OwnFailure("Login", onFailure);
    // The password is captured by copy, since the handler can run long after this call has
    // returned.
    SendAPIRequest(API_Session, HTTPMethods::Post, RequestFlags::None, request.ToJson(),
                   [this, onSuccess, password](const std::string& text) {
                       // Now known to be right, it may be remembered across runs (the stub keeps its own).
                       if (!m_stubbedServer) SetLastPassword(password);
                       OnLoginSuccess(text, onSuccess);
                   },
                   [this, ownFailure](const std::string& message) {
                       // Any failure clears it, a timeout as much as a refusal, and it happens
                       // before the caller is told, so that a handler which starts another login
                       // does not have its new password wiped afterwards.
                       SetLastPassword("");
                       ownFailure(message);
                   },
                   onSuccess, onFailure);
}

void TraceHaven::Logout(Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("Logout");
    // Forgotten when logout is asked for, not when it succeeds, so a failed logout does not bring
    // it back.
    SetLastPassword("");
    SendAPIRequest(API_Session, HTTPMethods::Delete, RequestFlags::ResendOnFailure, "",
                   [this, onSuccess](const std::string&) { OnLogoutSuccess(onSuccess); },
                   OwnFailure("Logout", onFailure), onSuccess, onFailure);
}

// KeepSessionAliveForPlayer calls this only with nothing waiting or in flight, so there the
// request starts at once. The caller's success handler gets an empty text, not the answer.
void TraceHaven::TouchSession(Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("TouchSession");
    SendAPIRequest(API_Session, HTTPMethods::Patch, RequestFlags::ResendOnFailure, "",
                   [onSuccess](const std::string&) { Call(onSuccess, ""); }, OwnFailure("TouchSession", onFailure),
                   onSuccess, onFailure);
}

void TraceHaven::GetGameData(Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("GetGameData");
    SendAPIRequest(API_GameData, HTTPMethods::Get, RequestFlags::ResendOnFailure, "",
                   [onSuccess](const std::string& text) {
                       GetGameDataResponse response;
                       std::string error;
                       (void)Read(text, response, error);  // the envelope was read from the same text
                       // The caller gets only the data field, not the envelope around it.
                       Call(onSuccess, response.data);
                   },
                   OwnFailure("GetGameData", onFailure), onSuccess, onFailure);
}

void TraceHaven::SetGameData(const std::string& json, Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("SetGameData");
    // The caller's JSON is the whole body here, while SetGameTeamData wraps it together with the
    // team id. The empty handler means that the client keeps nothing from the answer.
    SendAPIRequest(API_GameData, HTTPMethods::Post, RequestFlags::ResendOnFailure, json, {},
                   OwnFailure("SetGameData", onFailure), onSuccess, onFailure);
}

void TraceHaven::DeleteGameData(Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("DeleteGameData");
    SendAPIRequest(API_GameData, HTTPMethods::Delete, RequestFlags::ResendOnFailure, "", {},
                   OwnFailure("DeleteGameData", onFailure), onSuccess, onFailure);
}

void TraceHaven::GetGameTeamData(int teamId, Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("GetGameTeamData");
    // The handler captures teamId because it decides there whether the answer is for one team or
    // several.
    SendAPIRequest(API_GameTeamData, HTTPMethods::Get, RequestFlags::ResendOnFailure,
                   GetGameTeamDataRequest{teamId}.ToJson(),
                   [this, teamId, onSuccess](const std::string& text) { OnGetTeamDataSuccess(teamId, text, onSuccess); },
                   OwnFailure("GetGameTeamData", onFailure), onSuccess, onFailure);
}

void TraceHaven::SetGameTeamData(int teamId, const std::string& json, Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("SetGameTeamData");
    SendAPIRequest(API_GameTeamData, HTTPMethods::Post, RequestFlags::ResendOnFailure,
                   SetGameTeamDataRequest{teamId, json}.ToJson(), {}, OwnFailure("SetGameTeamData", onFailure),
                   onSuccess, onFailure);
}

void TraceHaven::DeleteGameTeamData(int teamId, Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    Log("DeleteGameTeamData");
    SendAPIRequest(API_GameTeamData, HTTPMethods::Delete, RequestFlags::ResendOnFailure,
                   DeleteGameTeamDataRequest{teamId}.ToJson(), {}, OwnFailure("DeleteGameTeamData", onFailure),
                   onSuccess, onFailure);
}

void TraceHaven::LogData(ILogData& record, Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    // With logging disabled neither handler is called, so a caller must not wait for one. The
    // login data is read only after the login check above.
    if (m_loginData->disable_logging) return;
    // The text is built now, so a record that waits or is resent keeps the timestamp of the frame
    // in which it was logged.
    SendAPIRequest(API_Logging, HTTPMethods::Post, RequestFlags::ResendOnFailure, record.ToString(m_frameTimestamp),
                   {}, {}, onSuccess, onFailure);
}

void TraceHaven::LogLSLData(ILogData& record, Handler onSuccess, Handler onFailure) {
    if (!AssertPrecondition(onFailure, Preconditions::LoggedIn)) return;
    if (m_loginData->disable_logging) return;
    // An expired session is over: a reading must not bring it back by restarting its clock.
    if (SessionExpired()) return;
    std::string text = record.ToString(m_frameTimestamp);
    // Counts records handed over, not delivered: if 100 come and 3 find the line full, this grows
    // by 100 and m_lslDroppedCount by 3.
    ++m_lslDataCount;
    // FireAndForget bypasses the queue, so readings neither hold up other requests nor wait behind
    // them.
    SendAPIRequest(API_LSLData, HTTPMethods::Post, RequestFlags::FireAndForget, std::move(text), {}, {}, onSuccess,
                   onFailure);
}

// ---- The client's own success handlers ----

void TraceHaven::OnPreLoginSuccess(const std::string& text, const Handler& onSuccessClient) {
    PreLoginResponse response;
    std::string error;
    (void)Read(text, response, error);
    // The panel has its groups before the caller's handler runs, so that handler can show it
    // straight away.
    if (auto* panel = LoginPanel()) panel->SetGroups(response.groups);
    Call(onSuccessClient, "");
}

void TraceHaven::OnLoginSuccess(const std::string& text, const Handler& onSuccessClient) {
    auto login = std::make_unique<LoginResponse>();
    std::string error;
    (void)Read(text, *login, error);
    // The old user goes before the login data it was built from is replaced, and the new one is
    // built only once the new data is in place.
    m_user.reset();
    m_loginData = std::move(login);
    m_user = std::make_unique<Internal::User>(*m_loginData);
    KeepOutOfLog(m_loginData->api_key);  // also once the session is over
    m_expiryShown = false;
    // Kept only from the real service, and never replaced by nothing.
    if (!m_stubbedServer && !m_loginData->universal_id.empty()) SetUniversalId(m_loginData->universal_id);
    if (auto* panel = LogoutPanel()) {
        // A user may have no team; the panel then gets an empty team name.
        const Team* team = m_user->GetTeam();
        panel->SetUsername(m_user->Name(), team ? team->name : "");
        panel->Show();
    }
    Call(onSuccessClient, "");
    // Device streams begin last, once the user and login data are set and the caller has been
    // told.
    if (auto* streams = m_deviceStreams.get()) streams->BeginSession();
}

void TraceHaven::OnLogoutSuccess(const Handler& onSuccessClient) {
    ResetSessionData();
    HideAllUI();
    Call(onSuccessClient, "");
    // What waited behind the logout is told that it failed. The logout request is still the active
    // one, but HandleSuccess has marked it answered, so it goes back to the pool and is not
    // reported as dropped.
    TellDropped(ClearRequestQueue());
}

void TraceHaven::OnGetTeamDataSuccess(int teamId, const std::string& text, const Handler& onSuccessClient) {
    // These two ids ask for many teams at once, so there is no single team to update, and the
    // caller gets the whole answer text to read itself.
    if (teamId == static_cast<int>(LoadAllTeamsData::AllInGroup) ||
        teamId == static_cast<int>(LoadAllTeamsData::AllInGame)) {
        Call(onSuccessClient, text);
        return;
    }
    GetTeamDataResponse response;
    std::string error;
    (void)Read(text, response, error);
    // The members go to the user before the caller is told, so its handler already sees the
    // updated team. Moving them leaves response.data untouched for the call below.
    if (m_user) m_user->UpdateTeam(teamId, std::move(response.members));
    Call(onSuccessClient, response.data);
}

}  // namespace wbn::TraceHavenSDK
