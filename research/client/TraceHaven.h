#pragma once
// The research service's client: one scene component, reached through
// Instance(), that holds the service configuration, the research user's login
// and a first-in-first-out queue of requests of which exactly one is in flight
// at a time. Every operation builds a request, queues it and hands the answer
// to the caller's handlers; each queued request ends in exactly one outcome
// (one success or one failure handler call). No game code calls it: its
// panels, the device streams and the scene's listeners on its events do.
//
// Configuration comes from the research settings (LoadTraceHavenSettings) and
// is read at wake-up; an invalid one leaves the client inactive for good, and
// an inactive client refuses every operation silently.
//
// Secrets: the password goes only into the protected credential store (when
// m_storePassword is set), the request that logs in and nowhere else; the
// session key goes only into requests. Neither is ever written to a log line or
// to the key-value settings store.
//
// Time: the inactivity limit runs on the system's UTC time (platform::Clock),
// the frame timestamp on HiResDateTime; both go on while the game's time scale
// is 0.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Event.h"
#include "research/client/ErrorCodes.h"
#include "research/client/HostingPageBridges.h"
#include "research/client/PanelSeams.h"
#include "research/client/Singleton.h"
#include "research/internal/ApiRequest.h"
#include "research/internal/Pool.h"
#include "research/internal/ResponseRecords.h"
#include "research/internal/Server.h"

namespace wbn::platform {
class HttpClient;
class HttpRequest;
}  // namespace wbn::platform

namespace wbn::TraceHavenSDK {

namespace Internal {
class User;
}  // namespace Internal

class ILogData;

enum class RequestFlags : int { None = 0, ResendOnFailure = 1, FireAndForget = 2 };
enum class Preconditions : int { None = 0, LoggedIn = 1, RequestQueueEmpty = 2 };
constexpr Preconditions operator|(Preconditions a, Preconditions b) {
    return static_cast<Preconditions>(static_cast<int>(a) | static_cast<int>(b));
}

// Team ids that ask for the data of every team.
enum class LoadAllTeamsData : int { AllInGroup = -1, AllInGame = -2 };

class TraceHaven : public Singleton<TraceHaven> {
public:
    using Handler = Internal::ResponseHandler;

    // ---- Endpoints and stored keys ----
    static constexpr const char* API_Session_PreLogin = "sessions/prelogin";
    static constexpr const char* API_Session = "sessions";
    static constexpr const char* API_GameData = "game_data";
    static constexpr const char* API_GameTeamData = "game_team_data";
    static constexpr const char* API_Logging = "game_log";
    static constexpr const char* API_LSLData = "lsl_data";
    static constexpr const char* PP_LastUsername = "TH_LastUsername";
    static constexpr const char* PP_LastPassword = "TH_LastPassword";  // the protected store's key only
    static constexpr const char* PP_LastGroup = "TH_LastGroup";
    static constexpr const char* PP_UniversalId = "TH_UniversalId";
    static constexpr const char* ConnectionError =
        "Communication with Trace Haven has been interrupted. Please check your internet connection and try again.";
    // Told to the caller of a request that the queue dropped unanswered (an abort or a logout).
    static constexpr const char* kRequestDropped = "The research session ended before this request was answered.";
    static constexpr int PlatformId = 3;
    // Device records go out beside the queue, at most this many at once: a stalled service must not hold
    // a transfer (and a descriptor, which the saved games share) per record. Further records wait, up to
    // kMaxWaitingDeviceRecords; those that come while that many wait are dropped, counted and logged.
    static constexpr int kMaxDeviceTransfers = 4;
    static constexpr int kMaxWaitingDeviceRecords = 64;

    // ---- Configuration, read at wake-up ----
    bool m_storePassword = false;
    bool m_showStats = false;
    std::string m_loginStubAsset;  // resource path of the stub mode's login answer
    int m_activeServer = 0;
    std::vector<Internal::Server> m_servers;
    int m_inactivityWarningSecondsLeft = 60;
    std::string m_researchSite;  // host name in the texts of codes 13 and 14; empty: the server's host
    double m_connectTimeoutSeconds = 10;
    double m_timeoutSeconds = 30;  // the whole transfer; a stalled server fails the request after it
    std::string m_stubUsername = "mvridigorhd";
    std::string m_stubPassword = "mockflowerkites";
    PanelRef<IErrorPanel> m_errorPanel;
    PanelRef<ILoginPanel> m_loginPanel;
    PanelRef<ILogoutPanel> m_logoutPanel;
    PanelRef<IDeviceStreams> m_deviceStreams;

    // ---- Events (bound by the scene) ----
    platform::Event<> onInactivityWarning;  // at most once between two requests
    platform::Event<> onSessionAborted;     // after the queue, the session and the UI were cleared
    platform::Event<> onAutoLoginSuccess;
    platform::Event<const std::string&> onAutoLoginFailure;
    platform::Event<int, const std::string&, const std::string&> onUnlockContent, onStartContent;
    platform::Event<int> onEndContent;
    platform::Event<const std::string&> onSetPlaybackData;
    platform::Event<double, int> onGoToTimestamp;
    platform::Event<float> onSetPlaybackSpeed;
    platform::Event<> onPauseGame, onResumeGame, onStopGame;

    std::map<ErrorCodes, std::string> ErrorMessages;

    TraceHaven();
    ~TraceHaven() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Operations (handlers take one text; failure handlers get a message) ----
    void PreLogin(const std::string& username, const std::string& password, Handler onSuccess = {},
                  Handler onFailure = {});
    void Login(const std::string& username, const std::string& password, int group, Handler onSuccess = {},
               Handler onFailure = {});
    void Logout(Handler onSuccess = {}, Handler onFailure = {});
    void TouchSession(Handler onSuccess = {}, Handler onFailure = {});
    void GetGameData(Handler onSuccess = {}, Handler onFailure = {});
    void SetGameData(const std::string& json, Handler onSuccess = {}, Handler onFailure = {});
    void DeleteGameData(Handler onSuccess = {}, Handler onFailure = {});
    void GetGameTeamData(int teamId, Handler onSuccess = {}, Handler onFailure = {});
    void SetGameTeamData(int teamId, const std::string& json, Handler onSuccess = {}, Handler onFailure = {});
    void DeleteGameTeamData(int teamId, Handler onSuccess = {}, Handler onFailure = {});
    void LogData(ILogData& record, Handler onSuccess = {}, Handler onFailure = {});
    void LogLSLData(ILogData& record, Handler onSuccess = {}, Handler onFailure = {});

    // Ends the session here: clears the queue, resets the session, hides the UI, raises onSessionAborted.
    void AbortSession();
    // Starts the queue again (the error panel's Retry).
    void RetryFailedRequest();
    void ShowLoginPanel(bool allowRememberedLogin);
    // Forwarded to the hosting-page bridges, which do nothing on the desktop.
    void NotifyStartLevel(const std::string& levelName, int data);
    void NotifyEndLevel();
    void NotifyGameReady();
    void SyncTimestamp(double timestamp, int round);
    // The `teams` of an all-teams GetGameTeamData answer.
    [[nodiscard]] static std::vector<TeamData> ParseTeamsData(const std::string& json);

    // A text of the service's (an error text, a group's name) as a log line may carry it: without the
    // session keys and the passwords given to PreLogin and Login this run and, outside Debug builds,
    // the user's name, and cut short.
    std::string ForLog(std::string_view text) const;

    // The player did something (a press, a key): the inactivity limit counts from now. The shell wires its
    // input to this; it sends nothing by itself (see the inactivity step).
    void RegisterPlayerInput();

    // ---- Properties ----
    bool StubbedServer() const { return m_stubbedServer; }
    // A developer and test setting, read at wake-up: answers come from the offline stub.
    void SetStubbedServer(bool stubbed) { m_stubbedServer = stubbed; }
    int ActiveServer() const { return m_activeServer; }
    // Ignored, with an error, for an index outside the server list.
    void SetActiveServer(int index);
    bool Inactive() const { return m_inactive; }
    double FrameTimestamp() const { return m_frameTimestamp; }
    const std::string& ApiKey() const;
    const std::string& LoginStub() const { return m_loginStub; }
    bool LoggedIn() const { return m_loginData != nullptr; }
    const Internal::User* User() const { return m_user.get(); }
    const Internal::LoginResponse* LoginData() const { return m_loginData.get(); }
    IErrorPanel* ErrorPanel() const { return m_errorPanel.get(); }
    ILoginPanel* LoginPanel() const { return m_loginPanel.get(); }
    ILogoutPanel* LogoutPanel() const { return m_logoutPanel.get(); }
    IEmbeddedAPI* EmbeddedAPI() const { return m_embeddedAPIController.get(); }
    IPlaybackAPI* PlaybackAPI() const { return m_playbackAPIController.get(); }
    // The active server entry; throws std::out_of_range("Invalid server") for an index outside the list.
    const Internal::Server& Server() const;
    const std::string& LastUsername() const { return m_lastUsername; }
    void SetLastUsername(const std::string& username);
    const std::string& LastPassword() const { return m_lastPassword; }
    void SetLastPassword(const std::string& password);
    int LastGroup() const { return m_lastGroup; }
    void SetLastGroup(int group);
    double InactivityLimit() const;
    double InactiveSecondsElapsed() const;
    double InactiveSecondsRemaining() const { return InactivityLimit() - InactiveSecondsElapsed(); }
    // Logged in, and the inactivity limit has run out: the session shows its expiry until it ends.
    bool SessionExpired() const;
    std::optional<std::string> UniversalId() const;
    void SetUniversalId(const std::string& id);
    int LslDataCount() const { return m_lslDataCount; }
    // Device records submitted and never sent: dropped while the line was full, or left waiting when the
    // session ended.
    int LslDroppedCount() const { return m_lslDroppedCount; }
    int DeviceTransfersUnderWay() const { return static_cast<int>(m_deviceTransfers.size()); }
    int DeviceRecordsWaiting() const { return static_cast<int>(m_waitingDeviceRecords.size()); }
    // Requests waiting in the queue (the one in flight not counted), and whether one is in flight.
    int QueueLength() const { return static_cast<int>(m_queue.size()); }
    bool RequestInFlight() const { return m_activeRequest != nullptr; }

    // ---- Called by the requests ----
    // Restarts the inactivity clock; every server request does so when it is sent.
    void ResetInteractionTimer();
    platform::HttpClient& Http();
    platform::HttpClient* HttpIfAny() { return m_http.get(); }
    void OnServerAnswer(Internal::ApiRequest& request, const platform::HttpRequest& http);
    void OnStubAnswer(Internal::ApiRequest& request, const std::string& text);
    // A request that could not be sent at all: a recoverable connectivity error.
    void OnUnsentRequest(Internal::ApiRequest& request);

private:

    bool AssertPrecondition(const Handler& onFailure, Preconditions preconditions) const;
    void SendAPIRequest(const std::string& endpoint, Internal::HTTPMethods method, RequestFlags flags,
                        std::string data, Handler onSuccess, Handler onFailure, Handler onSuccessClient,
                        Handler onFailureClient);
    void ProcessRequestQueue();
    void ProcessNextQueuedRequest(unsigned long long finishedSerial);
    // Empties the queue and drops the request in flight; returns those that still owed an outcome.
    std::vector<std::unique_ptr<Internal::ApiRequest>> ClearRequestQueue();
    void TellDropped(std::vector<std::unique_ptr<Internal::ApiRequest>> dropped);
    void ResetSessionData();
    void HideAllUI();
    void ReadConfiguration();
    bool CheckServer(const Internal::Server& server) const;
    bool CheckServerAddress(const Internal::Server& server) const;
    void ReadRememberedCredentials();
    void MakeHostingPageBridges();
    // The typed password, kept for this run only (for the login form) until a login succeeds.
    void KeepPasswordForThisRun(const std::string& password);
    // What an answer may echo of what was sent, kept in memory only, to be left out of log lines.
    void KeepOutOfLog(const std::string& secret);

    // Answer handling (the request must be the one in flight).
    void HandleSuccess(Internal::ApiRequest& request, const std::string& text);
    void HandleRecoverable(Internal::ApiRequest& request, const std::string& message);
    void HandleFatal(Internal::ApiRequest& request, int code);
    void HandleEnvelope(Internal::ApiRequest& request, const Internal::ResponseData& envelope,
                        const std::string& text);
    std::string MessageFor(ErrorCodes code) const;

    // Device records (fire-and-forget requests): sent now, put in the line, or dropped.
    void SendFireAndForget(std::unique_ptr<Internal::ApiRequest> request);
    void StartFireAndForget(std::unique_ptr<Internal::ApiRequest> request);
    // Each frame: forgets the transfers that ended and sends what waits while there is room.
    void PumpDeviceRecords();
    void DropDeviceRecords(int count, const char* why);
    void DropWaitingDeviceRecords(const char* why);
    void ForgetDeviceTransfers();

    // The inactivity step of each frame.
    void CheckInactivity();
    void KeepSessionAliveForPlayer(double now, double limit);
    void ShowExpiry();

    // The client's own handlers.
    Handler OwnFailure(const char* operation, Handler onFailureClient);
    void OnPreLoginSuccess(const std::string& text, const Handler& onSuccessClient);
    void OnLoginSuccess(const std::string& text, const Handler& onSuccessClient);
    void OnLogoutSuccess(const Handler& onSuccessClient);
    void OnGetTeamDataSuccess(int teamId, const std::string& text, const Handler& onSuccessClient);

    bool m_stubbedServer = false;
    bool m_inactive = false;
    // The active server has no address (the shipped settings): off, and said once at Info.
    bool m_noAddress = false;
    Internal::RequestKind m_apiRequestType = Internal::RequestKind::Server;
    double m_lastInteractionTime = 0;  // Unix seconds of the last request or player input
    double m_lastRequestTime = 0;      // Unix seconds of the last server request
    bool m_inactivityWarningShown = false;
    bool m_expiryShown = false;
    double m_frameTimestamp = 0;
    int m_lslDataCount = 0;
    std::string m_lastUsername, m_lastPassword;
    int m_lastGroup = 0;
    std::vector<std::string> m_keptOutOfLog;  // the last few passwords given and session keys had
    std::unique_ptr<Internal::LoginResponse> m_loginData;
    std::unique_ptr<Internal::User> m_user;
    Internal::Pool<Internal::ApiRequest> m_requestPool{10};
    std::deque<std::unique_ptr<Internal::ApiRequest>> m_queue;
    std::unique_ptr<Internal::ApiRequest> m_activeRequest;
    std::string m_loginStub = "{}";
    std::unique_ptr<platform::HttpClient> m_http;
    // After m_http: they go first, stopping their transfers.
    std::vector<std::unique_ptr<Internal::ApiRequest>> m_deviceTransfers;
    std::deque<std::unique_ptr<Internal::ApiRequest>> m_waitingDeviceRecords;
    int m_lslDroppedCount = 0;
    int m_droppedSinceFlowing = 0;  // since the line last had room
    platform::Ref<EmbeddedAPIController> m_embeddedAPIController;
    platform::Ref<PlaybackAPIController> m_playbackAPIController;
};

}  // namespace wbn::TraceHavenSDK
