// The shell fixture's device preparation: the store's save version stamped and the intro marked as seen.
#include "ShellFixture.h"

#include "core/save/SaveStore.h"
#include "platform/store/KeyValueStore.h"

namespace wbn::testing {

void ShellTest::MarkIntroPlayed() {
    auto& store = platform::KeyValueStore::Current();
    store.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
    UserNames names;
    names.havePlayedIntro = true;
    SaveStore::SaveUserNames(store, names);
}

}  // namespace wbn::testing
