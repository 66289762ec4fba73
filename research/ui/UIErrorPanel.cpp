/*
 * Shows one of two button sets with an error message and carries out Retry and Abort through the
 * client. A press on Retry sets m_retrying and starts a delayed routine; Show and Hide both pass
 * through EndRetry, which stops that routine and closes the span.
 */
#include "research/ui/UIErrorPanel.h"

#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK {

using namespace platform;

namespace {

void Switch(const Ref<Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

}  // namespace

void UIErrorPanel::Awake() {
    CheckLinked(m_errorMessage && m_retryButton && m_abortButton && m_okButton,
                "The error message textbox and the retry, abort and OK buttons must be linked.");
}

void UIErrorPanel::Show(ErrorPanelStyle style, const std::string& message) {
    // Comes first, so onRetryEnd is raised before onBeforeShow and Retry can be pressed again when
    // the new error appears.
    EndRetry();
    InternalShow();
    if (style == Style::Fatal) {
        Switch(m_retryButton, false);
        Switch(m_abortButton, false);
        Switch(m_okButton, true);
    } else if (style == Style::RetryAbort) {
        Switch(m_retryButton, true);
        Switch(m_abortButton, true);
        Switch(m_okButton, false);
    }
    if (m_errorMessage) m_errorMessage->text = message;
}

void UIErrorPanel::Hide() {
    EndRetry();
    InternalHide();
}

void UIErrorPanel::EndRetry() {
    // A retry still waiting for its delay is called off: the panel it belonged to has moved on.
    if (retry_) StopCoroutine(retry_);
    if (m_retryButton) m_retryButton->SetInteractable(true);
    // m_retrying stays true after the delay, while the request is out, so a Show or Hide at that
    // stage still raises onRetryEnd.
    if (!m_retrying) return;
    m_retrying = false;
    onRetryEnd.Invoke();
}

void UIErrorPanel::OnRetryButtonClick() {
    if (m_retrying) return;
    m_retrying = true;
    if (m_retryButton) m_retryButton->SetInteractable(false);
    onRetryStart.Invoke();
    retry_ = StartCoroutine(RetryAfterDelay());
}

Routine UIErrorPanel::RetryAfterDelay() {
    co_await RealSeconds(m_retryDelay);
    if (TraceHaven* c = Client()) c->RetryFailedRequest();
}

void UIErrorPanel::OnAbortButtonClick() {
    if (TraceHaven* c = Client()) c->AbortSession();
}

}  // namespace wbn::TraceHavenSDK
