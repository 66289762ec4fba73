#pragma once
// A request that goes to the research service over HTTP. A GET carries its
// body in the query; every other method posts a form. While logged in both
// carry the session key and "embedded"; while logged out the game's id,
// version and platform. The answer is awaited by a routine on the client's
// object and handed to the client in the frame after the transfer completed.
#include <memory>

#include "platform/object/Routine.h"
#include "research/internal/ApiRequest.h"
#include "research/internal/WebRequest.h"

namespace wbn::TraceHavenSDK {
class TraceHaven;
}

namespace wbn::TraceHavenSDK::Internal {

class ServerApiRequest : public ApiRequest {
public:
    explicit ServerApiRequest(TraceHaven& client) : client_(client), m_webRequest(*this) {}
    ~ServerApiRequest() override;

    void Process() override;
    void Cancel() override;
    bool TransferRunning() const override;
    RequestKind Kind() const override { return RequestKind::Server; }

    const WebRequest& webRequest() const { return m_webRequest; }

private:
    platform::Routine AnswerRoutine(std::shared_ptr<platform::HttpRequest> http);

    TraceHaven& client_;
    WebRequest m_webRequest;
    platform::RoutineHandle answerRoutine_;
    std::shared_ptr<platform::HttpRequest> transfer_;
};

}  // namespace wbn::TraceHavenSDK::Internal
