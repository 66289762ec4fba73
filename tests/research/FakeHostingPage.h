#pragma once
// A stand-in for the hosting web page of the game's web form: it calls the
// game's hosting-page bridge by its method names, with the JSON texts a page
// sends, made from the bridge's records.
#include <string>

#include "core/content/ContentData.h"
#include "research/bridge/APIController.h"

namespace wbn::testing {

class FakeHostingPage {
public:
    explicit FakeHostingPage(IHostingPageBridge& bridge) : bridge_(bridge) {}

    void SetVersion(const std::string& version) { bridge_.SetVersion(version); }
    void AutoLogin(const LoginCredentials& credentials) { bridge_.AutoLogin(credentials.ToJson()); }
    void AutoLoginAgain() { bridge_.AutoLogin(""); }
    void UnlockContent(const ContentData& content);
    void StartContent(const ContentData& content);
    void EndContent(const ContentData& content);
    // A call whose text is not what the method reads.
    void Send(void (IHostingPageBridge::*method)(const std::string&), const std::string& text) {
        (bridge_.*method)(text);
    }

private:
    IHostingPageBridge& bridge_;
};

}  // namespace wbn::testing
