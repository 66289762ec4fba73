/*
 * Fills a research client from a JSON asset and two environment variables. The stub switch is read
 * first, so it counts even when there is no asset. Each setting present with the right kind then
 * replaces the client's default, while a missing or unfitting one leaves it. The server override
 * comes after those reads, because it needs both the finished server list and the active index.
 */
#include "research/client/TraceHavenSettings.h"

#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/object/Resources.h"
#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK {

namespace {

using nlohmann::json;

// Each Read leaves the field alone when the key is missing, and warns when it holds another kind of value.
struct SettingsReader {
    // All three are borrowed, so a reader must not outlive the client, the object or the path it
    // was made from.
    const TraceHaven& client;
    const json& o;
    const std::string& path;

    // The kind test is one of json's own is_ functions, passed as a member pointer, so one lookup
    // serves every Read. Null covers both a missing key and a wrong kind; only the latter is
    // logged.
    const json* Find(const char* key, bool (json::*isKind)() const noexcept, const char* kind) const {
        auto it = o.find(key);
        if (it == o.end()) return nullptr;
        if (!((*it).*isKind)()) {
            client.LogWarningF("Research settings \"{0}\": \"{1}\" is not {2}; it is left out", path, key, kind);
            return nullptr;
        }
        return &*it;
    }
    void Read(const char* key, bool& field) const {
        if (auto* v = Find(key, &json::is_boolean, "true or false")) field = v->get<bool>();
    }
    // A value written as 5.0 is a float to the parser and is refused here, while the double
    // overload takes 5 as well as 5.0.
    void Read(const char* key, int& field) const {
        if (auto* v = Find(key, &json::is_number_integer, "a whole number")) field = v->get<int>();
    }
    void Read(const char* key, double& field) const {
        if (auto* v = Find(key, &json::is_number, "a number")) field = v->get<double>();
    }
    void Read(const char* key, std::string& field) const {
        if (auto* v = Find(key, &json::is_string, "a text")) field = v->get<std::string>();
    }
};

std::vector<Internal::Server> ReadServers(const TraceHaven& client, const json& list, const std::string& path) {
    std::vector<Internal::Server> servers;
    for (auto& entry : list) {
        // Skipped entries take no index: with an object, a number and an object in the list, the
        // second object becomes server 1, which is what activeServer counts.
        if (!entry.is_object()) continue;
        Internal::Server server;
        SettingsReader r{client, entry, path};
        r.Read("Name", server.Name);
        r.Read("Url", server.Url);
        r.Read("GameId", server.GameId);
        r.Read("GameVersion", server.GameVersion);
        servers.push_back(std::move(server));
    }
    return servers;
}

// The address from the environment goes into the active server entry.
void ApplyServerOverride(TraceHaven& client) {
    const char* url = std::getenv(kServerEnvironmentVariable);
    // A variable set to empty text counts as not set.
    if (!url || !*url) return;
    const int i = client.m_activeServer;
    if (i < 0 || i >= static_cast<int>(client.m_servers.size())) {
        client.LogErrorF("{0} is set, but the research settings have no server entry {1} to give the address to",
                         kServerEnvironmentVariable, i);
        return;
    }
    // Only the address changes; the entry's name, game id and version stay as the asset gave them.
    client.m_servers[static_cast<std::size_t>(i)].Url = url;
    client.LogF("The research server's address comes from {0}", kServerEnvironmentVariable);
}

}  // namespace

void LoadTraceHavenSettings(TraceHaven& client, const std::string& resourcePath) {
    const char* stub = std::getenv(kStubEnvironmentVariable);
    // Only the exact text "1" turns stub mode on; any other value leaves the client's mode as it
    // was.
    if (stub && std::string_view(stub) == "1") client.SetStubbedServer(true);

    auto asset = platform::Resources::Load<platform::TextAsset>(resourcePath);
    if (!asset) return;
    const json& o = asset->Json();
    if (!o.is_object()) {
        client.LogErrorF("Research settings \"{0}\" are not a JSON object; the defaults stay", resourcePath);
        return;
    }
    SettingsReader r{client, o, resourcePath};
    // The list is replaced as a whole, so an empty array removes the servers the client had.
    if (auto* servers = r.Find("servers", &json::is_array, "a list")) client.m_servers = ReadServers(client, *servers, resourcePath);
    r.Read("activeServer", client.m_activeServer);
    r.Read("storePassword", client.m_storePassword);
    r.Read("showStats", client.m_showStats);
    r.Read("inactivityWarningSecondsLeft", client.m_inactivityWarningSecondsLeft);
    r.Read("researchSite", client.m_researchSite);
    r.Read("connectTimeoutSeconds", client.m_connectTimeoutSeconds);
    r.Read("timeoutSeconds", client.m_timeoutSeconds);
    r.Read("loginStubAsset", client.m_loginStubAsset);
    r.Read("stubUsername", client.m_stubUsername);
    r.Read("stubPassword", client.m_stubPassword);
    ApplyServerOverride(client);
    if (o.contains("stubbedServer"))
        client.LogWarningF("Research settings \"{0}\": stub mode is a developer's switch ({1}=1), not a setting; "
                           "\"stubbedServer\" is left out",
                           resourcePath, kStubEnvironmentVariable);
}

}  // namespace wbn::TraceHavenSDK
