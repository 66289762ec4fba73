#pragma once
// A request answered on this machine (the offline stub mode for development
// and tests): at the end of the frame it was sent in, from the stub's login
// answer and the key-value settings store, in the shapes the research service
// answers in. It never fails and never restarts the inactivity clock.
//
// Stored values: "TH_StubbedGameData" + user id holds the last game data the
// user set; "TH_StubbedTeamData" + team id the last team value set while a user
// of that team was logged in.
#include <string>

#include "platform/object/Routine.h"
#include "research/internal/ApiRequest.h"

namespace wbn::TraceHavenSDK {
class TraceHaven;
}

namespace wbn::TraceHavenSDK::Internal {

class StubbedApiRequest : public ApiRequest {
public:
    static constexpr const char* PP_StubbedGameData = "TH_StubbedGameData";
    static constexpr const char* PP_StubbedTeamData = "TH_StubbedTeamData";

    explicit StubbedApiRequest(TraceHaven& client) : client_(client) {}
    ~StubbedApiRequest() override;

    void Process() override;
    void Cancel() override;
    RequestKind Kind() const override { return RequestKind::Stubbed; }

    // Works out the answer text, doing what the request asks of the store.
    std::string Answer();

private:
    platform::Routine AnswerRoutine();
    std::string GameDataAnswer();
    std::string TeamDataAnswer();

    TraceHaven& client_;
    platform::RoutineHandle answerRoutine_;
};

}  // namespace wbn::TraceHavenSDK::Internal
