/*
 * Collects an address and optional form fields, then picks POST or GET on sending by whether a
 * form exists. Reset comes first, since it clears the fields of the previous request.
 */
#include "research/internal/WebRequest.h"

#include "platform/object/Log.h"
#include "research/internal/ApiRequest.h"

namespace wbn::TraceHavenSDK::Internal {

void WebRequest::Reset(const std::string& url) {
    m_url = url;
    m_hasForm = false;
    m_form.clear();
}

void WebRequest::AddField(const std::string& name, const std::string& value) {
    m_hasForm = true;
    m_form.emplace_back(name, value);
}

std::shared_ptr<platform::HttpRequest> WebRequest::Send(platform::HttpClient& http) {
    if (m_url.empty()) {
        platform::Log::Error("[Trace Haven] WebRequest has not been reset, cannot be sent yet.");
        return nullptr;
    }
    // A PATCH or DELETE travels as a POST that names its method last.
    if (m_apiRequest->Method == HTTPMethods::Patch) AddField("_method", "PATCH");
    // AddField also turns the form on, so a DELETE without fields of its own still leaves as a
    // POST and not as a GET.
    if (m_apiRequest->Method == HTTPMethods::Delete) AddField("_method", "DELETE");
    if (m_hasForm) return http.PostForm(m_url, m_form);
    return http.Get(m_url);
}

}  // namespace wbn::TraceHavenSDK::Internal
