#pragma once
// The settings store: text and float values by key. The game's saved games
// live here. `KeyValueStore::Current()` is the store the game uses; the engine
// installs one (SQLite in the data folder, or in memory for tests).
//
// `health()` says whether what is written is being kept: a store whose file
// cannot be written, or an in-memory store standing in for one, says why, and
// its Flush answers false, so that the game can tell the player. `rescue()`
// says whether the store was started from a damaged file and whether every
// value of it could be read, so that the game can tell the player that too.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace wbn::platform {

// Whether the values written reach the disk.
struct StoreHealth {
    enum class State {
        Kept,                 // every flush so far reached the disk
        NotKept,              // the file cannot be opened or written (reason says why)
        InUseByAnotherGame,   // another game holds the data folder; this one keeps nothing
    };
    State state = State::Kept;
    std::string reason;  // for the log; empty while kept
    bool kept() const { return state == State::Kept; }
};

// What a store read of a damaged file it had to replace; nothing happened while `rescued` is false.
struct StoreRescue {
    bool rescued = false;   // a damaged file was kept aside and replaced by what could be read
    bool complete = true;   // every value of the damaged file was read
    std::size_t kept = 0;   // values the fresh file was started with
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // The stored text, or `fallback` when the key is absent (or holds a number).
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    // The stored float, or `fallback` when the key is absent (or holds text or an integer).
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // The stored integer, or `fallback` when the key is absent (or holds text or a float).
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // The value as it is stored, whatever its kind: text as it is, a number written out; ""
    // when absent. A value of an unexpected kind is kept aside from this, never from GetString.
    virtual std::string GetStoredText(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable; false when that failed (health() says why).
    virtual bool Flush() = 0;
    // Flushes, then copies the store's file aside under its name + "." + `label` + a time stamp;
    // the copy's path, or "" when the store has no file or the copy failed (the log says why).
    virtual std::string CopyAside(const std::string& /*label*/) { return ""; }

    const StoreHealth& health() const { return health_; }
    void SetHealth(StoreHealth health) { health_ = std::move(health); }
    // Whether this store was started from a damaged file, and how much of it was read.
    const StoreRescue& rescue() const { return rescue_; }
    void SetRescue(StoreRescue rescue) { rescue_ = rescue; }

    static KeyValueStore& Current();
    // Installs the store the game uses; returns the previous one.
    static std::shared_ptr<KeyValueStore> SetCurrent(std::shared_ptr<KeyValueStore> store);

private:
    StoreHealth health_;
    StoreRescue rescue_;
};

// Keeps everything in memory; used by tests and when no store file can be had.
class MemoryKeyValueStore : public KeyValueStore {
public:
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    bool HasKey(const std::string& key) const override;
    std::string GetStoredText(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Nothing to write; false when the store stands in for a file it could not keep.
    bool Flush() override {
        ++flushCount;
        return health().kept();
    }

    int flushCount = 0;

private:
    enum class Kind { Text, Float, Int };
    struct Value {
        Kind kind = Kind::Text;
        std::string text;
        float number = 0;
        int integer = 0;
    };
    std::map<std::string, Value> values_;
};

}  // namespace wbn::platform
