#pragma once
// The HTTP side of one server request: an address and, for everything but a
// GET, a URL-encoded form whose fields go out in the order they were added.
// No headers of our own are added.
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"

namespace wbn::TraceHavenSDK::Internal {

class ApiRequest;

class WebRequest {
public:
    explicit WebRequest(ApiRequest& request) : m_apiRequest(&request) {}

    // Sets the address and drops any form.
    void Reset(const std::string& url);
    // Adds a text field, making the form on first use.
    void AddField(const std::string& name, const std::string& value);
    // Posts the form, or fetches the address when there is none. None, with the log saying why, when the
    // request was never given an address.
    std::shared_ptr<platform::HttpRequest> Send(platform::HttpClient& http);

    const std::string& url() const { return m_url; }
    bool hasForm() const { return m_hasForm; }
    const platform::FormFields& form() const { return m_form; }

private:
    std::string m_url;
    bool m_hasForm = false;
    platform::FormFields m_form;
    ApiRequest* m_apiRequest;
};

}  // namespace wbn::TraceHavenSDK::Internal
