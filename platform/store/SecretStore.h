#pragma once
// The protected credential store: secrets such as a remembered password, kept
// by the desktop's secret service (through libsecret), never in the settings
// store or any file of ours.
//
// Any error makes the store unavailable: nothing is remembered then, and
// nothing is written anywhere in the clear. Calls are synchronous and may wait
// for the secret service (at most a few seconds); use them at a login, not in
// every frame.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace wbn::platform {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // A secret service answers.
    virtual bool IsAvailable() = 0;
    // Keeps the secret under the key, replacing an older one; an empty secret removes the key.
    // False when it is not kept.
    virtual bool Store(const std::string& key, const std::string& secret) = 0;
    // The secret under the key; none when there is none, or the store is unavailable.
    virtual std::optional<std::string> Lookup(const std::string& key) = 0;
    // Removes the key; true when it is gone afterwards.
    virtual bool Remove(const std::string& key) = 0;

    // The game's store: the desktop's secret service, until SetCurrent installs another.
    static SecretStore& Current();
    // Installs a store; none goes back to the desktop's. Returns the previous one.
    static std::shared_ptr<SecretStore> SetCurrent(std::shared_ptr<SecretStore> store);
};

// The desktop's secret service through libsecret. The first error (no session bus, no
// service, a locked collection that will not open) makes it unavailable for the rest
// of the run, and the log says so once.
class DesktopSecretStore : public SecretStore {
public:
    bool IsAvailable() override;
    bool Store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Lookup(const std::string& key) override;
    bool Remove(const std::string& key) override;

private:
    void MarkUnavailable(const std::string& why);
    bool probed_ = false;
    bool available_ = false;
};

// Remembers nothing (a build or a run that must keep no secrets).
class UnavailableSecretStore : public SecretStore {
public:
    bool IsAvailable() override { return false; }
    bool Store(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> Lookup(const std::string&) override { return std::nullopt; }
    bool Remove(const std::string&) override { return true; }
};

// Keeps secrets in memory for the life of the object (tests).
class MemorySecretStore : public SecretStore {
public:
    bool IsAvailable() override { return true; }
    bool Store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Lookup(const std::string& key) override;
    bool Remove(const std::string& key) override;

private:
    std::map<std::string, std::string> secrets_;
};

}  // namespace wbn::platform
