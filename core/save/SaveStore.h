#pragma once
// The saved games in the key-value settings store: the version stamp, the
// player list and one saved game per player, each value the Base64 text of a
// node tree's binary form.
//
// A stored value that cannot be read is never lost: before anything is
// written, its stored text (whatever kind it is stored as) is copied under the
// key + ".unreadable" (".unreadable.2" and on when an earlier, different copy
// is there), the log says whose it is, and the caller goes on with the
// record's defaults. A value that reads but had to leave a part out
// (PartialRead) is copied aside the same way before it is used.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/save/JSONNode.h"
#include "core/save/PartialRead.h"
#include "core/save/SaveCodec.h"
#include "core/save/UserNames.h"
#include "platform/store/KeyValueStore.h"

namespace wbn {

class SaveStore {
public:
    static constexpr float SAVE_VERSION_NUMBER = 0.4938f;
    static constexpr const char* SAVE_VERSION_KEY = "saveVersion";
    static constexpr const char* USERNAMES_KEY = "usernames";
    static constexpr const char* USER_KEY_PREFIX = "user_";
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    // ReadInPart: the record was read and is in use, but a part of it was left out (the log
    // names it) and the stored text was copied aside.
    enum class ReadOutcome { Missing, Read, ReadInPart, Unreadable };

    // "user_" + the name exactly as entered (names differing in case are two keys).
    static std::string UserKey(const std::string& playerName) { return USER_KEY_PREFIX + playerName; }

    // Start-up check: a stamp below SAVE_VERSION_NUMBER (or none) deletes every key, the
    // research client's included, and flushes (a store file that holds saved games is first
    // copied aside, and only then does the log warn of the deletion); then the stamp is
    // written (not flushed) when it is not there as it should be. A store started from a
    // damaged file (rescue()) is never wiped: what could be read of it stays as it is.
    static void CheckSaveVersion(platform::KeyValueStore& store);

    // The keys of the saved games that the player list stored in `textOf(USERNAMES_KEY)` names;
    // none when it cannot be read. The store's rescue of a damaged file looks each of them up.
    static std::vector<std::string> SavedGameKeysNamedBy(const std::function<std::string(const std::string&)>& textOf);
    // Installs SavedGameKeysNamedBy for the store file's rescues; called before the store opens.
    static void NameSavedGamesForRescues();

    // Before a wipe: a store kept in a file that holds saved games is copied beside it
    // (with its WAL companions); returns the copy's path, "" when nothing was copied.
    static std::string CopyStoreFileAside(platform::KeyValueStore& store);

    // The player list, or an empty one when there is none or it cannot be read.
    [[nodiscard]] static UserNames LoadUserNames(platform::KeyValueStore& store);
    // Not flushed: the next player save or the store's own flush persists it.
    static void SaveUserNames(platform::KeyValueStore& store, UserNames& names);

    // Writes a record's Base64 text under the key (not flushed).
    static void WriteRecord(platform::KeyValueStore& store, const std::string& key, ISaveable& record);

    // Reads the record stored under `key` into `out`, built whole by its node constructor
    // (`out` is untouched unless the read succeeds). `whose` names the value in the log
    // ("the player list", "the saved game of player \"Ann\"").
    template <typename Record>
    [[nodiscard]] static ReadOutcome ReadRecord(platform::KeyValueStore& store, const std::string& key,
                                                const std::string& whose, Record& out) {
        if (!store.HasKey(key)) return ReadOutcome::Missing;
        std::string text = store.GetString(key);
        try {
            PartialRead::Watch leftOut;
            JSONNode node = SaveCodec::DecodeFromBase64(text);
            Record record(node);
            out = std::move(record);
            if (leftOut.Notes().empty()) return ReadOutcome::Read;
            KeepPartlyRead(store, key, text, whose, leftOut.Notes());
            return ReadOutcome::ReadInPart;
        } catch (const SaveDataError& e) {
            // The copy holds what is stored, also when it is stored as a number.
            KeepUnreadable(store, key, store.GetStoredText(key), whose, e.what());
            return ReadOutcome::Unreadable;
        }
    }

    // Copies the text under key + ".unreadable" (or the next free numbered key) and flushes;
    // returns the key used.
    static std::string KeepAside(platform::KeyValueStore& store, const std::string& key, const std::string& text);
    // Copies the text aside under key + ".unreadable" (or the next free numbered key) and
    // logs it; returns the key used.
    static std::string KeepUnreadable(platform::KeyValueStore& store, const std::string& key,
                                      const std::string& text, const std::string& whose, const std::string& reason);
    // The same for a value that was read without the parts named in `leftOut`.
    static std::string KeepPartlyRead(platform::KeyValueStore& store, const std::string& key,
                                      const std::string& text, const std::string& whose,
                                      const std::vector<std::string>& leftOut);
};

}  // namespace wbn
