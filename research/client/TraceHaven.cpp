// The client's life: construction, wake-up (reading and checking the
// configuration), the per-frame step, remembered credentials and properties.
#include "research/client/TraceHaven.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/net/HttpAddress.h"
#include "platform/net/HttpClient.h"
#include "platform/object/Resources.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecretStore.h"
#include "research/client/TraceHavenStats.h"
#include "research/internal/AnswerText.h"
#include "research/internal/HiResDateTime.h"
#include "research/internal/JsonReading.h"
#include "research/internal/User.h"
#include "research/utils/URL.h"

namespace wbn::TraceHavenSDK {

using namespace Internal;

// Fills the table with an empty site name, so that the texts exist before wake-up;
// ReadConfiguration makes them again once the host is known.
TraceHaven::TraceHaven() : ErrorMessages(MakeErrorMessages("")) {}

TraceHaven::~TraceHaven() {
    // The requests go before the HTTP client they may still be waiting on.
    ClearRequestQueue();
    ForgetDeviceTransfers();
}

void TraceHaven::Awake() {
    // Claims the cache before any check, so Instance() finds this client even when the
    // configuration turns out invalid, instead of making a second one.
    SetInstance(this);
    m_apiRequestType = RequestKind::Server;
    if (!enabled() || !gameObject()->activeInHierarchy()) {
        m_inactive = true;
    } else {
        ReadConfiguration();
    }
    if (m_inactive) {
        // Switched off as shipped (no address) was said at Info already; anything else is a fault.
        if (!m_noAddress) LogError("Deactivated due to an invalid configuration");
    } else {
        // Must follow ReadConfiguration, which has by now replaced unusable time-outs with their
        // defaults.
        platform::HttpSettings http;
        http.connectTimeoutSeconds = m_connectTimeoutSeconds;
        http.timeoutSeconds = m_timeoutSeconds;
        m_http = std::make_unique<platform::HttpClient>(http);
        MakeHostingPageBridges();
        ReadRememberedCredentials();
        m_frameTimestamp = HiResDateTime::UnixTimestamp();
        if (m_showStats) {
            auto* stats = platform::GameObject::Create("TraceHavenStats", transform());
            stats->AddComponent<TraceHavenStats>()->client = this;
        }
    }
    // Runs for an inactive client too: each panel's object is switched on, and HideAllUI then
    // hides the panel through its own Hide.
    for (platform::Component* panel :
         {m_errorPanel.component(), m_loginPanel.component(), m_logoutPanel.component()})
        if (panel) panel->gameObject()->SetActive(true);
    HideAllUI();
}

void TraceHaven::Update() {
    if (m_inactive) return;
    // Taken once and first, so whatever reads FrameTimestamp() during this frame's steps gets the
    // same time.
    m_frameTimestamp = HiResDateTime::UnixTimestamp();
    PumpDeviceRecords();
    CheckInactivity();
}

void TraceHaven::OnDestroy() {
    // The client is going away: nothing it still owes can be answered any more.
    ClearRequestQueue();
    ForgetDeviceTransfers();
    // Last, because the requests and device transfers dropped above may still be using it.
    m_http.reset();
}

namespace {

// A time-out that is not a positive, finite number of at most an hour falls back to its default.
double CheckedTimeout(const TraceHaven& client, double value, double fallback, const char* what) {
    // The upper bound is included and the lower is not: 0.5 and 3600 pass, while 0, -5, 3601,
    // infinity and NaN give the fallback.
    if (std::isfinite(value) && value > 0 && value <= 3600) return value;
    client.LogWarningF("The {0} time-out {1} is not a number of seconds from 0 to 3600; using {2}", what,
                       value, fallback);
    return fallback;
}

}  // namespace

// Checks one condition after another and stops at the first that fails. The index is tested before
// Server() is called, since Server() throws for one outside the list. A failure only sets
// m_inactive and does not return, so the time-outs and error texts are set in every case.
void TraceHaven::ReadConfiguration() {
    m_connectTimeoutSeconds = CheckedTimeout(*this, m_connectTimeoutSeconds, 10, "connect");
    m_timeoutSeconds = CheckedTimeout(*this, m_timeoutSeconds, 30, "request");
    std::string site = m_researchSite;
    if (m_stubbedServer) {
        // Stub mode skips the server checks altogether, so it works with an empty server list;
        // what it needs instead is a login answer that parses as a JSON object.
        m_apiRequestType = RequestKind::Stubbed;
        LogWarning("Stub mode: answers are made on this machine and nothing reaches the research service");
        auto asset = m_loginStubAsset.empty() ? nullptr : platform::Resources::Load<platform::TextAsset>(m_loginStubAsset);
        nlohmann::json parsed;
        std::string error;
        if (!asset) {
            LogError("Stubbed server requires a login stub to be provided");
            m_inactive = true;
        } else if (!json_reading::ParseObject(asset->text, parsed, error, kMaxDepth)) {
            LogErrorF("Stubbed server requires a login stub to be provided: \"{0}\" is not a login answer ({1})",
                      m_loginStubAsset, error);
            m_inactive = true;
        } else {
            // Parsing served only as a check; the asset's own text is kept, not the parsed value.
            m_loginStub = asset->text;
        }
    } else if (m_servers.empty()) {
        LogError("No research server is configured: the research settings list none");
        m_inactive = true;
    } else if (m_activeServer < 0 || m_activeServer >= static_cast<int>(m_servers.size())) {
        LogErrorF("Invalid server: entry {0} of {1}", m_activeServer, m_servers.size());
        m_inactive = true;
    } else if (Server().Url.empty()) {
        // As shipped: no research service is wanted, so this is no error.
        m_noAddress = true;
        m_inactive = true;
        LogF("The server \"{0}\" has no address, so the research client is off", Server().Name);
    } else if (!CheckServer(Server())) {
        m_inactive = true;
    } else {
        LogF("Using server \"{0}\"", Server().Name);
        // A configured site name wins; the server's host stands in only when none is set. In stub
        // mode nothing stands in, so the name may stay empty.
        if (site.empty()) site = Utils::URL::Host(Server().Url);
    }
    ErrorMessages = MakeErrorMessages(site);
}

// Tells whether an entry can be used. ReadConfiguration handles an empty address itself before
// calling this, so that the shipped settings give no error.
bool TraceHaven::CheckServer(const Internal::Server& server) const {
    if (server.Url.empty()) {
        LogErrorF("The server \"{0}\" has no address: the research settings leave it empty", server.Name);
        return false;
    }
    // Refused without a line of its own; at wake-up, Awake's general deactivation error is what
    // reports it.
    if (server.GameId <= 0 || server.GameVersion.empty()) return false;
    return CheckServerAddress(server);
}

bool TraceHaven::CheckServerAddress(const Internal::Server& server) const {
    // The password and the session key travel in these requests: outside this machine only over TLS,
    // and only where the transport itself reads the address to lead. The trailing slashes (or
    // backslashes) that joining an endpoint drops are not part of what is checked.
    std::string used = server.Url;
    while (!used.empty() && (used.back() == '/' || used.back() == '\\')) used.pop_back();
    const std::string why = platform::SecretAddressRefusal(used);
    if (why.empty()) return true;
    // Only its scheme and host: an address with a user name may hold a password too.
    const auto read = platform::ParseHttpAddress(used);
    LogErrorF("The server \"{0}\" must be an https address (http only on this machine) with no user name or "
              "backslash in it: {1} ({2})",
              server.Name, read ? read->scheme + "://" + read->host : std::string("an address that cannot be read"),
              why);
    return false;
}

void TraceHaven::ReadRememberedCredentials() {
    auto& store = platform::KeyValueStore::Current();
    m_lastUsername = store.GetString(PP_LastUsername, "");
    // Cleared first, so with m_storePassword off no earlier password stays in memory; with it on,
    // a missing entry also reads as empty.
    m_lastPassword.clear();
    if (m_storePassword) m_lastPassword = platform::SecretStore::Current().Lookup(PP_LastPassword).value_or("");
    m_lastGroup = store.GetInt(PP_LastGroup, 0);
}

void TraceHaven::MakeHostingPageBridges() {
    // Made only for an active client, as children of its object. Otherwise the references stay
    // empty, which is why the notices below test for a bridge first.
    m_embeddedAPIController = platform::GameObject::Create("EmbeddedAPI", transform())->AddComponent<EmbeddedAPIController>();
    m_playbackAPIController = platform::GameObject::Create("PlaybackAPI", transform())->AddComponent<PlaybackAPIController>();
}

void TraceHaven::NotifyStartLevel(const std::string& levelName, int data) {
    if (auto* bridge = EmbeddedAPI()) bridge->StartLevel(levelName, data);
}

void TraceHaven::NotifyEndLevel() {
    if (auto* bridge = EmbeddedAPI()) bridge->EndLevel();
}

void TraceHaven::NotifyGameReady() {
    // This notice goes to the playback bridge as PlaybackReady, not to the embedding bridge's
    // GameReady.
    if (auto* bridge = PlaybackAPI()) bridge->PlaybackReady();
}

void TraceHaven::SyncTimestamp(double timestamp, int round) {
    if (auto* bridge = PlaybackAPI()) bridge->SyncTimestamp(timestamp, round);
}

void TraceHaven::SetLastUsername(const std::string& username) {
    m_lastUsername = username;
    // In stub mode the name changes in memory only, so trying the stub does not overwrite the
    // remembered real one. The password and group setters do likewise.
    if (!m_stubbedServer) platform::KeyValueStore::Current().SetString(PP_LastUsername, username);
}

void TraceHaven::SetLastPassword(const std::string& password) {
    // Without m_storePassword neither the memory copy nor the protected store is touched.
    if (!m_storePassword) return;
    m_lastPassword = password;
    // Only ever into the protected store: an empty password removes it there.
    if (!m_stubbedServer) platform::SecretStore::Current().Store(PP_LastPassword, password);
}

void TraceHaven::KeepPasswordForThisRun(const std::string& password) {
    if (m_storePassword) m_lastPassword = password;
}

void TraceHaven::KeepOutOfLog(const std::string& secret) {
    if (secret.empty()) return;
    // Removing an equal entry first moves a repeated secret to the newest place instead of listing
    // it twice. The list holds eight: a ninth different secret pushes out the oldest.
    std::erase(m_keptOutOfLog, secret);
    m_keptOutOfLog.push_back(secret);
    if (m_keptOutOfLog.size() > 8) m_keptOutOfLog.erase(m_keptOutOfLog.begin());
}

std::string TraceHaven::ForLog(std::string_view text) const {
    // Works on a copy, so the session key and names added here last for this call only and take
    // none of the eight kept places.
    std::vector<std::string> secrets = m_keptOutOfLog;
    secrets.push_back(ApiKey());
#ifdef NDEBUG
    // Children's research identities: named only in developers' builds.
    secrets.push_back(m_lastUsername);
    if (m_user) secrets.push_back(m_user->Name());
#endif
    // The longest first, so that a secret holding a shorter one goes whole.
    std::sort(secrets.begin(), secrets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    // With "abc" and "abcdef" both secret, taking out "abc" first would leave "def" of the longer
    // one readable.
    return MessageForLog(text, secrets);
}

void TraceHaven::SetLastGroup(int group) {
    m_lastGroup = group;
    if (!m_stubbedServer) platform::KeyValueStore::Current().SetInt(PP_LastGroup, group);
}

std::optional<std::string> TraceHaven::UniversalId() const {
    auto& store = platform::KeyValueStore::Current();
    // Tells an id that was never set (no value) from one stored as an empty text.
    if (!store.HasKey(PP_UniversalId)) return std::nullopt;
    return store.GetString(PP_UniversalId, "");
}

void TraceHaven::SetUniversalId(const std::string& id) {
    platform::KeyValueStore::Current().SetString(PP_UniversalId, id);
}

void TraceHaven::SetActiveServer(int index) {
    // With two servers, 0 and 1 are accepted; 2 or -1 is logged and the previous choice stays.
    if (index < 0 || index >= static_cast<int>(m_servers.size())) {
        LogErrorF("Invalid server: entry {0} of {1}", index, m_servers.size());
        return;
    }
    m_activeServer = index;
}

const Internal::Server& TraceHaven::Server() const {
    // Tested while still signed: the cast below would turn -1 into a huge index.
    if (m_activeServer < 0 || m_activeServer >= static_cast<int>(m_servers.size()))
        throw std::out_of_range("Invalid server");
    return m_servers[static_cast<std::size_t>(m_activeServer)];
}

const std::string& TraceHaven::ApiKey() const {
    // Static, because a reference is returned and must stay valid when nobody is logged in. With a
    // login the reference points into m_loginData, so it must not be kept past ResetSessionData.
    static const std::string kNone;
    return m_loginData ? m_loginData->api_key : kNone;
}

platform::HttpClient& TraceHaven::Http() {
    // Awake makes the client with the configured time-outs; one made here on demand has the
    // default settings instead.
    if (!m_http) m_http = std::make_unique<platform::HttpClient>();
    return *m_http;
}

void TraceHaven::ShowLoginPanel(bool allowRememberedLogin) {
    if (auto* panel = LoginPanel()) panel->Show(allowRememberedLogin);
}

void TraceHaven::HideAllUI() {
    // Each panel is looked up anew and may be absent, since its component can be missing or
    // already destroyed.
    if (auto* p = ErrorPanel()) p->Hide();
    if (auto* p = LoginPanel()) p->Hide();
    if (auto* p = LogoutPanel()) p->Hide();
    if (auto* d = m_deviceStreams.get()) d->HideUI();
}

void TraceHaven::ResetSessionData() {
    // The user and login go first, so LoggedIn() is already false when the panels and device
    // streams are told. The request queue is not emptied here.
    m_user.reset();
    m_loginData.reset();
    // Lets the next session show its own expiry.
    m_expiryShown = false;
    DropWaitingDeviceRecords("the session ended");
    if (auto* p = ErrorPanel()) p->ResetSessionData();
    if (auto* p = LoginPanel()) p->ResetSessionData();
    if (auto* p = LogoutPanel()) p->ResetSessionData();
    if (auto* d = m_deviceStreams.get()) d->EndSession();
}

std::vector<TeamData> TraceHaven::ParseTeamsData(const std::string& json) {
    GetTeamsDataResponse response;
    std::string error;
    // An unreadable answer gives an empty list, which the caller cannot tell from an answer
    // without teams.
    if (!Read(json, response, error)) return {};
    return response.teams;
}

}  // namespace wbn::TraceHavenSDK
