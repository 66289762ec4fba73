// Random bytes and random Base64 text fed to the saved-game reader. A stored
// value may be anything a broken device or a bad copy leaves behind: the
// reader must fail cleanly or give a tree that writes and reads back the same,
// and the records built from it must round-trip too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/save/SaveCodec.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "core/save/UserNames.h"
#include "platform/store/KeyValueStore.h"
#include "platform/object/Log.h"

namespace {

using namespace wbn;

void Check(bool ok) {
    if (!ok) std::abort();
}

// A key the reader made up for an empty stored key; two reads make up different ones.
bool IsGeneratedKey(const std::string& k) {
    return k.size() == 36 && k[8] == '-' && k[13] == '-' && k[18] == '-' && k[23] == '-';
}

bool SameTree(const JSONNode& a, const JSONNode& b) {
    if (a.kind() != b.kind() || a.TextOrEmpty() != b.TextOrEmpty() || a.Count() != b.Count()) return false;
    for (std::size_t i = 0; i < a.Items().size(); ++i)
        if (!SameTree(a.Items()[i], b.Items()[i])) return false;
    for (std::size_t i = 0; i < a.Members().size(); ++i) {
        const auto& [ka, va] = a.Members()[i];
        const auto& [kb, vb] = b.Members()[i];
        if (ka != kb && !(IsGeneratedKey(ka) && IsGeneratedKey(kb))) return false;
        if (!SameTree(va, vb)) return false;
    }
    return true;
}

template <typename Record>
void ReadRecordAndRoundTrip(const JSONNode& node) {
    try {
        Record r(node);
        JSONNode written = r.ToJSON();  // may trim cubby grids in r
        Record back(SaveCodec::Decode(SaveCodec::Encode(written)));
        Check(back == r);
    } catch (const SaveDataError&) {
        // A tree that breaks the record's read rules: the read fails, nothing else.
    }
}

void ReadTree(std::string_view bytes) {
    JSONNode node;
    try {
        node = SaveCodec::Decode(bytes);
    } catch (const SaveDataError&) {
        return;
    }
    JSONNode again = SaveCodec::Decode(SaveCodec::Encode(node));
    Check(again == node);
    ReadRecordAndRoundTrip<UserNames>(node);
    ReadRecordAndRoundTrip<UserData>(node);
    // A saved game may sit anywhere in the tree of a broken store.
    if (node.IsObject() && node.Count() > 0) ReadRecordAndRoundTrip<UserData>(node.Members().front().second);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wbn::platform::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:  // the bytes of a stored value
            ReadTree(input);
            break;
        case 1: {  // random text as the store holds it: usually not Base64
            if (auto bytes = Base64::Decode(input)) {
                Check(Base64::Encode(*bytes).size() % 4 == 0);
                ReadTree(*bytes);
            }
            wbn::platform::MemoryKeyValueStore store;
            store.SetString("user_Fuzz", std::string(input));
            UserData record;
            auto outcome = SaveStore::ReadRecord(store, "user_Fuzz", "Fuzz", record);
            // The stored text is never lost.
            Check(store.GetString("user_Fuzz") == input);
            if (outcome == SaveStore::ReadOutcome::Unreadable || outcome == SaveStore::ReadOutcome::ReadInPart)
                Check(store.GetString("user_Fuzz.unreadable") == input);
            break;
        }
        default: {  // random bytes, as valid Base64
            std::string text = Base64::Encode(input);
            auto back = Base64::Decode(text);
            Check(back && *back == input);
            try {
                JSONNode a = SaveCodec::DecodeFromBase64(text);
                Check(SameTree(a, SaveCodec::Decode(input)));
            } catch (const SaveDataError&) {
            }
            break;
        }
    }
    return 0;
}
