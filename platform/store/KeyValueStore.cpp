/*
 * Holds the process-wide slot for the settings store and the in-memory store that fills it until
 * another is installed. Each in-memory value carries one kind, and a typed getter answers just for
 * its own: after SetInt on a key, GetFloat gives the fallback rather than a conversion.
 * GetStoredText answers for all three kinds.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/store/StoredNumber.h"

namespace wbn::platform {

namespace {
// Built at first use, so code running during static initialisation finds a store here too.
std::shared_ptr<KeyValueStore>& CurrentSlot() {
    static std::shared_ptr<KeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::Current() { return *CurrentSlot(); }

// The slot is never left null: a null argument installs a fresh, empty memory store. The caller
// receives the slot's share of the old store, and a reference taken earlier from Current() lasts
// only while someone still owns that store.
std::shared_ptr<KeyValueStore> KeyValueStore::SetCurrent(std::shared_ptr<KeyValueStore> store) {
    auto old = CurrentSlot();
    CurrentSlot() = store ? std::move(store) : std::make_shared<MemoryKeyValueStore>();
    return old;
}

// Replaces the whole Value, so the key also changes kind.
void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = Value{Kind::Text, value, 0, 0};
}
std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::Text) return fallback;
    return it->second.text;
}
void MemoryKeyValueStore::SetFloat(const std::string& key, float value) {
    values_[key] = Value{Kind::Float, "", value, 0};
}
float MemoryKeyValueStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::Float) return fallback;
    return it->second.number;
}
void MemoryKeyValueStore::SetInt(const std::string& key, int value) { values_[key] = Value{Kind::Int, "", 0, value}; }
int MemoryKeyValueStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::Int) return fallback;
    return it->second.integer;
}
bool MemoryKeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
std::string MemoryKeyValueStore::GetStoredText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    switch (it->second.kind) {
        case Kind::Text: return it->second.text;
        case Kind::Float: return StoredNumber(it->second.number);
        case Kind::Int: return StoredNumber(static_cast<long long>(it->second.integer));
    }
    return "";
}
void MemoryKeyValueStore::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryKeyValueStore::DeleteAll() { values_.clear(); }

}  // namespace wbn::platform
