#include "core/save/SaveStore.h"

#include "platform/object/Log.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace wbn {

using platform::KeyValueStore;
using platform::Log;

namespace {

// Keys whose presence means the store holds something a wipe would lose.
bool HoldsData(const KeyValueStore& store) {
    for (const char* key : {SaveStore::SAVE_VERSION_KEY, SaveStore::USERNAMES_KEY, "TH_LastUsername", "TH_LastGroup",
                            "TH_UniversalId", "LSL_HighFrequencyUpdates"})
        if (store.HasKey(key)) return true;
    return false;
}
}  // namespace

std::string SaveStore::CopyStoreFileAside(KeyValueStore& store) {
    if (!HoldsData(store)) return "";
    std::string target = store.CopyAside("before-wipe");
    if (!target.empty()) Log::Info("The settings store was copied to " + target + " before its saved games are deleted");
    return target;
}

void SaveStore::CheckSaveVersion(KeyValueStore& store) {
    const bool stamped = store.HasKey(SAVE_VERSION_KEY);
    float stamp = store.GetFloat(SAVE_VERSION_KEY, 0.0f);
    if (stamp < SAVE_VERSION_NUMBER && store.rescue().rescued) {
        // What a damaged file still gave is all there is of those saved games, stamp or none.
        Log::Warning(std::string("The settings store was started from a damaged file and ") +
                     (stamped ? "holds an older version stamp" : "its version stamp could not be read") +
                     "; its " + std::to_string(store.rescue().kept) + " values are kept as they are");
    } else if (stamp < SAVE_VERSION_NUMBER) {
        // A fresh device has nothing to delete, and a warning about deleting would alarm for nothing.
        if (HoldsData(store)) {
            CopyStoreFileAside(store);
            Log::Warning("Deleting save data");
        }
        store.DeleteAll();
        store.Flush();
    }
    // Each write of a key is a new last row of the store's table: a stamp rewritten at every
    // start would be the first value a damaged page hides.
    if (!stamped || stamp != SAVE_VERSION_NUMBER) store.SetFloat(SAVE_VERSION_KEY, SAVE_VERSION_NUMBER);
}

std::vector<std::string> SaveStore::SavedGameKeysNamedBy(const std::function<std::string(const std::string&)>& textOf) {
    std::vector<std::string> keys;
    try {
        const UserNames names(SaveCodec::DecodeFromBase64(textOf(USERNAMES_KEY)));
        for (const auto& name : names.Names()) keys.push_back(UserKey(name));
    } catch (const SaveDataError&) {
        // A list that cannot be read names nothing.
    }
    return keys;
}

void SaveStore::NameSavedGamesForRescues() { platform::SqliteKeyValueStore::SetKeysNamedBy(SavedGameKeysNamedBy); }

UserNames SaveStore::LoadUserNames(KeyValueStore& store) {
    UserNames names;
    // Missing or unreadable (logged and kept aside by the reader): an empty list either way.
    static_cast<void>(ReadRecord(store, USERNAMES_KEY, "The player list", names));
    return names;
}

void SaveStore::SaveUserNames(KeyValueStore& store, UserNames& names) { WriteRecord(store, USERNAMES_KEY, names); }

void SaveStore::WriteRecord(KeyValueStore& store, const std::string& key, ISaveable& record) {
    store.SetString(key, SaveCodec::EncodeToBase64(record.ToJSON()));
}

std::string SaveStore::KeepAside(KeyValueStore& store, const std::string& key, const std::string& text) {
    std::string copyKey = key + UNREADABLE_SUFFIX;
    // An earlier copy of other text stays; the same text needs no second copy.
    for (int n = 2; store.HasKey(copyKey) && store.GetString(copyKey) != text; ++n)
        copyKey = key + UNREADABLE_SUFFIX + "." + std::to_string(n);
    if (!store.HasKey(copyKey)) {
        store.SetString(copyKey, text);
        store.Flush();
    }
    return copyKey;
}

std::string SaveStore::KeepUnreadable(KeyValueStore& store, const std::string& key, const std::string& text,
                                      const std::string& whose, const std::string& reason) {
    const std::string copyKey = KeepAside(store, key, text);
    Log::Error(whose + " cannot be read (" + reason + "); its stored text is kept under \"" + copyKey +
               "\" and the game goes on with defaults");
    return copyKey;
}

std::string SaveStore::KeepPartlyRead(KeyValueStore& store, const std::string& key, const std::string& text,
                                      const std::string& whose, const std::vector<std::string>& leftOut) {
    const std::string copyKey = KeepAside(store, key, text);
    // A few names say what is missing; a badly damaged value would otherwise give a line per creature.
    constexpr std::size_t kNamed = 3;
    std::string missing;
    for (std::size_t i = 0; i < leftOut.size() && i < kNamed; ++i) missing += (i ? ", " : "") + leftOut[i];
    if (leftOut.size() > kNamed) missing += " and " + std::to_string(leftOut.size() - kNamed) + " more";
    Log::Warning(whose + " was read without " + missing + "; its stored text is kept under \"" + copyKey +
                 "\" and the game goes on with the rest");
    return copyKey;
}

}  // namespace wbn
