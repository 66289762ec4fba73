/*
 * Takes the calls of a hosting page and passes them on: version to the data manager, pause and
 * resume to the shell, logins to the onAutoLogin event, and content calls as log records to the
 * shell. JSON is parsed into a local object first, so a refused text leaves the stored state as it
 * was. Calls that need the shell or the data manager do nothing while it does not exist.
 */
#include "research/bridge/APIController.h"

#include <nlohmann/json.hpp>

#include "core/content/ContentData.h"
#include "core/records/WBNLogData.h"
#include "platform/object/Log.h"
#include "research/client/Base.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"

namespace wbn {

using platform::Log;

namespace {

// The text under a key, "" when it is missing or not a text.
std::string TextAt(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Parse exceptions end here and become the error text. The object check matters because looking up
// a key in an array or number finds nothing, and such a text would otherwise pass as one with
// empty fields.
bool ReadObject(const std::string& json, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    if (!out.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

// Missing keys are not an error: "{}" succeeds with three empty texts.
bool ReadContent(const std::string& json, ContentData& out, std::string& error) {
    nlohmann::json o;
    if (!ReadObject(json, o, error)) return false;
    out.contentId = TextAt(o, "contentId");
    out.title = TextAt(o, "title");
    out.url = TextAt(o, "url");
    return true;
}

}  // namespace

bool LoginCredentials::FromJson(const std::string& json, LoginCredentials& out, std::string& error) {
    nlohmann::json o;
    if (!ReadObject(json, o, error)) return false;
    out.username = TextAt(o, "username");
    out.loginCode = TextAt(o, "loginCode");
    return true;
}

std::string LoginCredentials::ToJson() const {
    // ordered_json keeps the keys as written here; the plain json type would sort loginCode ahead
    // of username.
    return nlohmann::ordered_json{{"username", username}, {"loginCode", loginCode}}.dump();
}

void APIController::Start() { _instance = this; }

void APIController::OnDestroy() {
    // If a newer controller has started since, the reference is its own and must survive this
    // one's end.
    if (_instance.get() == this) _instance.reset();
}

void APIController::SetVersion(const std::string& version) {
    if (DataManager* dm = DataManager::Instance()) dm->isEmbeddedStudyVersion(version == "embedded");
}

void APIController::AutoLogin(const std::string& json) {
    if (!json.empty()) {
        // Read into a local, so that a bad text does not overwrite the credentials kept for a
        // later call with "".
        LoginCredentials read;
        std::string error;
        if (!LoginCredentials::FromJson(json, read, error)) {
            Log::Error("AutoLogin: the hosting page's text is not a login (" + error + ")");
            return;
        }
        _credentials = read;
    }
    // Reached with nothing stored when the first call passes an empty text; no event is raised
    // then.
    if (!_credentials) return;
    // The login code is left out of the log line.
    Log::Info("doing auto login with " + TraceHavenSDK::Base::UserNameForLog(_credentials->username));
    if (!onAutoLogin.Empty()) onAutoLogin.Raise(_credentials->username, _credentials->loginCode);
}

void APIController::Pause() {
    if (MainController* shell = MainController::Instance()) shell->TH_PauseForContent();
}

void APIController::Resume() {
    if (MainController* shell = MainController::Instance()) shell->TH_ResumeFromContent();
}

void APIController::UnlockContent(const std::string& json) { Content(ContentCall::Unlock, json); }
void APIController::StartContent(const std::string& json) { Content(ContentCall::Start, json); }
void APIController::EndContent(const std::string& json) { Content(ContentCall::End, json); }

// Shared by the three content calls. An empty text returns silently, while a malformed one is
// logged as an error.
void APIController::Content(ContentCall call, const std::string& json) {
    if (json.empty()) return;
    ContentData content;
    std::string error;
    if (!ReadContent(json, content, error)) {
        Log::Error("Content call: the hosting page's text is not a piece of content (" + error + ")");
        return;
    }
    const WBNLogEventType type = call == ContentCall::Unlock  ? WBNLogEventType::UNLOCK_CONTENT
                                 : call == ContentCall::Start ? WBNLogEventType::START_CONTENT
                                                              : WBNLogEventType::END_CONTENT;
    WBNLogData record(type, {{"contentId", content.contentId}});
    // An end record carries just the contentId; title and url go with unlock and start.
    if (call != ContentCall::End) {
        record.eventData.Set("title", content.title);
        record.eventData.Set("url", content.url);
    }
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

// Writes a log line and does nothing else with the module or difficulty.
void APIController::StartLevel(Module module, int difficulty) {
    Log::Info("StartLevel: " + WBNLogData::GenerateLevelString(module, -1) + ", " + std::to_string(difficulty));
}

void APIController::Test1() { Pause(); }

// Goes through JSON text, so it exercises the same parsing as a call from the page.
void APIController::Test2() { StartContent(ContentData{"1", "a title", "a url"}.ToJson().dump()); }

void APIController::Test3() {
    ContentData content;
    content.contentId = "1";
    EndContent(content.ToJson().dump());
}

void APIController::Test4() { Resume(); }

}  // namespace wbn
