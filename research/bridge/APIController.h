#pragma once
// The game's receiver for a hosting web page: the methods a page calls, each
// with a text argument or none. The web form of the game routes the page's
// named calls here; the desktop game has no hosting page and opens no channel
// that outside code could call, so only code in the game (and the tests'
// fake page) reaches these methods through IHostingPageBridge.
//
// Texts that are not the JSON a method expects are refused with an error in
// the log and change nothing.
#include <optional>
#include <string>

#include "core/records/Module.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

// The credentials a hosting page hands over for an automatic login.
struct LoginCredentials {
    std::string username;
    std::string loginCode;

    // Keys "username" and "loginCode"; false, with the reader's message, for a text that is not an object.
    [[nodiscard]] static bool FromJson(const std::string& json, LoginCredentials& out, std::string& error);
    std::string ToJson() const;
};

class IHostingPageBridge {
public:
    virtual ~IHostingPageBridge() = default;
    // "embedded" marks the game as the embedded study version; any other text clears it.
    virtual void SetVersion(const std::string& version) = 0;
    // JSON of LoginCredentials, or "" to use the last credentials again.
    virtual void AutoLogin(const std::string& json) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // JSON of ContentData; "" does nothing. Each hands a research record to the shell's log hook.
    virtual void UnlockContent(const std::string& json) = 0;
    virtual void StartContent(const std::string& json) = 0;
    virtual void EndContent(const std::string& json) = 0;
    virtual void StartLevel(Module module, int difficulty) = 0;
    virtual void GameReady() = 0;
    virtual void LoggedIn() = 0;
    virtual void EndLevel() = 0;
};

class APIController : public platform::Component, public IHostingPageBridge {
public:
    // (username, loginCode) of every automatic login; nothing in the game listens.
    platform::Event<const std::string&, const std::string&> onAutoLogin;

    // Set at its start step; none before and once it is gone.
    static APIController* Instance() { return _instance.get(); }

    void Start() override;
    void OnDestroy() override;

    void SetVersion(const std::string& version) override;
    void AutoLogin(const std::string& json) override;
    void Pause() override;
    void Resume() override;
    void UnlockContent(const std::string& json) override;
    void StartContent(const std::string& json) override;
    void EndContent(const std::string& json) override;
    void StartLevel(Module module, int difficulty) override;
    void GameReady() override {}
    void LoggedIn() override {}
    void EndLevel() override {}

    // Developer operations: a pause, a content start, a content end, a resume.
    void Test1();
    void Test2();
    void Test3();
    void Test4();

    const std::optional<LoginCredentials>& Credentials() const { return _credentials; }

private:
    enum class ContentCall { Unlock, Start, End };
    void Content(ContentCall call, const std::string& json);

    static inline platform::Ref<APIController> _instance;
    std::optional<LoginCredentials> _credentials;
};

}  // namespace wbn
