/*
 * Keeps secrets in the desktop's secret service, reached through a libsecret that is loaded at run
 * time, with a map-backed store as the alternative. Each desktop operation first passes
 * IsAvailable, which loads the library and probes the service once; calls through the function
 * table rely on that order. Blocking calls go through WithTimeout, and an error from any of them
 * ends in MarkUnavailable, after which the store answers without contacting the service.
 */
#include "platform/store/SecretStore.h"

#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/object/Log.h"
#include "platform/object/SharedLibrary.h"

namespace wbn::platform {

namespace {

// Store, lookup and clear all match on the single attribute "key", so the three must pass it
// alike. The entry with a null name ends the attribute list.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.wumbelins.Secret",
        SECRET_SCHEMA_NONE,
        {
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// libsecret, opened at the first use of the store (its library and the desktop libraries under it
// are not loaded at start); null when it cannot be, with why in `why`.
struct SecretApi {
// One list drives both the member declarations and the binding below, so the two cannot drift
// apart. A library function called through Secret() has to be listed here.
#define WBN_SECRET_FUNCTIONS(X)                                                                                  \
    X(secret_service_get_sync) X(secret_service_ensure_session_sync) X(secret_password_store_sync)              \
    X(secret_password_lookup_sync) X(secret_password_clear_sync) X(secret_password_free) X(g_cancellable_new)   \
    X(g_cancellable_cancel) X(g_object_unref) X(g_error_free)
#define WBN_SECRET_FUNCTION(name) decltype(&::name) name = nullptr;
    WBN_SECRET_FUNCTIONS(WBN_SECRET_FUNCTION)
#undef WBN_SECRET_FUNCTION
};

// The load runs once, at the first call. A failure is remembered in the static string, so later
// calls report the same reason without trying again; `why` is left alone on success.
const SecretApi* Secret(std::string& why) {
    static std::string failure;
    static const SecretApi* api = []() -> const SecretApi* {
        void* lib = OpenSharedLibrary({"libsecret-1.so.0", "libsecret-1.so"}, failure);
        if (!lib) return nullptr;
        static SecretApi found;
        std::string missing;
#define WBN_SECRET_BIND(name) BindFunction(lib, found.name, #name, missing);
        WBN_SECRET_FUNCTIONS(WBN_SECRET_BIND)
#undef WBN_SECRET_BIND
        if (missing.empty()) return &found;
        // One missing function rejects the whole library, so a partly bound table is not handed
        // out.
        failure = "the installed libsecret lacks " + missing;
        return nullptr;
    }();
    if (!api) why = "libsecret cannot be loaded: " + failure;
    return api;
}

// Only called once IsAvailable found the library.
const SecretApi& Secret() {
    std::string why;
    return *Secret(why);
}

constexpr auto kServiceTimeout = std::chrono::seconds(5);

// Runs a blocking call of the secret service, cancelling it when the service takes too long
// (a service that is activated on demand but never comes up would otherwise hold the game).
template <typename Fn>
auto WithTimeout(Fn fn) {
    GCancellable* cancel = Secret().g_cancellable_new();
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    // The blocking call stays on the calling thread while this one waits for `finished` or for
    // five seconds to pass. Cancelling makes the call return early with an error. The predicate
    // covers a call that ends before the wait begins, as well as spurious wake-ups.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, kServiceTimeout, [&] { return finished; })) Secret().g_cancellable_cancel(cancel);
    });
    auto result = fn(cancel);
    {
        // Set under the mutex, so the change cannot fall between the watchdog's check and its
        // sleep and be missed.
        std::lock_guard<std::mutex> lock(m);
        finished = true;
    }
    cv.notify_one();
    // The join comes before the unref because the watchdog may still be using `cancel`.
    watchdog.join();
    Secret().g_object_unref(cancel);
    return result;
}

// Consumes the error: copies the message out, frees the GError and nulls the caller's pointer,
// which can then be passed to another call.
std::string TakeError(GError*& err) {
    std::string why = err && err->message ? err->message : "unknown error";
    if (err) Secret().g_error_free(err);
    err = nullptr;
    return why;
}

std::shared_ptr<SecretStore>& CurrentSlot() {
    static std::shared_ptr<SecretStore> store = std::make_shared<DesktopSecretStore>();
    return store;
}

}  // namespace

SecretStore& SecretStore::Current() { return *CurrentSlot(); }

// Null installs a new desktop store that has not probed yet, so an earlier "unavailable" verdict
// is forgotten. A failed library load is not, since that result is static.
std::shared_ptr<SecretStore> SecretStore::SetCurrent(std::shared_ptr<SecretStore> store) {
    auto old = CurrentSlot();
    CurrentSlot() = store ? std::move(store) : std::make_shared<DesktopSecretStore>();
    return old;
}

// Warns on the first probe's failure or when a working store fails. After that probed_ is true and
// available_ false, so further calls stay silent.
void DesktopSecretStore::MarkUnavailable(const std::string& why) {
    if (available_ || !probed_) Log::Warning("Secret store unavailable (" + why + "); passwords will not be remembered");
    probed_ = true;
    available_ = false;
}

// The first call may wait on two service calls, each with its own five-second limit; later calls
// return the cached answer.
bool DesktopSecretStore::IsAvailable() {
    if (probed_) return available_;
    std::string why;
    if (!Secret(why)) {
        MarkUnavailable(why);
        return false;
    }
    GError* err = nullptr;
    SecretService* service = WithTimeout([&](GCancellable* c) {
        return Secret().secret_service_get_sync(SECRET_SERVICE_NONE, c, &err);
    });
    if (!service) {
        MarkUnavailable(TakeError(err));
        return false;
    }
    // Connecting to the bus is not enough: the service itself must answer.
    gboolean ok =
        WithTimeout([&](GCancellable* c) { return Secret().secret_service_ensure_session_sync(service, c, &err); });
    // Released before `ok` is tested, so both outcomes free it. The password calls find the
    // service by themselves.
    Secret().g_object_unref(service);
    if (!ok) {
        MarkUnavailable(TakeError(err));
        return false;
    }
    probed_ = true;
    available_ = true;
    return true;
}

bool DesktopSecretStore::Store(const std::string& key, const std::string& secret) {
    // An empty secret is a request to forget: the old one is removed, and the answer is false
    // because nothing is kept.
    if (secret.empty()) {
        Remove(key);
        return false;
    }
    if (!IsAvailable()) return false;
    GError* err = nullptr;
    // The label is what keyring tools show; look-ups go by the "key" attribute.
    std::string label = "Wumbelins: " + key;
    gboolean ok = WithTimeout([&](GCancellable* c) {
        return Secret().secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                   c, &err, "key", key.c_str(), nullptr);
    });
    if (!ok) {
        MarkUnavailable(TakeError(err));
        return false;
    }
    return true;
}

std::optional<std::string> DesktopSecretStore::Lookup(const std::string& key) {
    if (!IsAvailable()) return std::nullopt;
    GError* err = nullptr;
    gchar* found = WithTimeout([&](GCancellable* c) {
        return Secret().secret_password_lookup_sync(Schema(), c, &err, "key", key.c_str(), nullptr);
    });
    // A null result without an error just means no such secret, so the error is tested first to
    // keep absence from disabling the store.
    if (err) {
        if (found) Secret().secret_password_free(found);
        MarkUnavailable(TakeError(err));
        return std::nullopt;
    }
    if (!found) return std::nullopt;
    std::string secret(found);
    Secret().secret_password_free(found);  // wipes the copy the library made
    return secret;
}

bool DesktopSecretStore::Remove(const std::string& key) {
    if (!IsAvailable()) return true;  // nothing can be stored there, so nothing is
    GError* err = nullptr;
    WithTimeout([&](GCancellable* c) {
        return Secret().secret_password_clear_sync(Schema(), c, &err, "key", key.c_str(), nullptr);
    });
    // Only the error decides. The call's own result says whether something was removed, and a key
    // that was never stored counts as gone.
    if (err) {
        MarkUnavailable(TakeError(err));
        return false;
    }
    return true;
}

// Answers as the desktop store does: an empty secret erases the key and returns false.
bool MemorySecretStore::Store(const std::string& key, const std::string& secret) {
    if (secret.empty()) {
        secrets_.erase(key);
        return false;
    }
    secrets_[key] = secret;
    return true;
}

std::optional<std::string> MemorySecretStore::Lookup(const std::string& key) {
    auto it = secrets_.find(key);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

bool MemorySecretStore::Remove(const std::string& key) {
    secrets_.erase(key);
    return true;
}

}  // namespace wbn::platform
