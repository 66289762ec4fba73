#pragma once
// The research client's error panel: a fatal error with an OK button, or a
// failed request with Retry and Abort.
//
// Retry waits m_retryDelay seconds of real time, then sends the failed request
// again; onRetryStart and onRetryEnd frame that span, which ends the next time
// the panel is shown or hidden (the answer to the retry does one or the other).
// A retry already under way ignores further presses, so every onRetryStart is
// followed by exactly one onRetryEnd. Abort ends the session. The OK button has
// no operation here: the scene binds it.
#include <string>

#include "platform/object/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "research/client/PanelSeams.h"
#include "research/ui/UIBase.h"

namespace wbn::TraceHavenSDK {

class UIErrorPanel : public Internal::UIBase, public IErrorPanel {
public:
    using Style = ErrorPanelStyle;

    platform::UiEvent<> onRetryStart, onRetryEnd;
    platform::Ref<platform::Button> m_retryButton, m_abortButton, m_okButton;
    platform::Ref<platform::Text> m_errorMessage;
    float m_retryDelay = 0.5f;

    std::string LogPrefix() const override { return "[THUI Error] "; }
    void Awake() override;

    void Show(ErrorPanelStyle style, const std::string& message) override;
    void Hide() override;
    bool IsVisible() const override { return UIBase::IsVisible(); }
    void ResetSessionData() override {}

    void OnRetryButtonClick();
    void OnAbortButtonClick();

    bool Retrying() const { return m_retrying; }

private:
    void EndRetry();
    platform::Routine RetryAfterDelay();

    bool m_retrying = false;
    platform::RoutineHandle retry_;
};

}  // namespace wbn::TraceHavenSDK
