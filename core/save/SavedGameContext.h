#pragma once
// What the saved records ask of the rest of the game: the shell's active
// module (cubby grids keep every column while a rest stop is open), the
// game-state service's name table, the current player's record and the
// configured creature maximum. The service and the shell install these when
// they wake; tests set them directly. Unset, a record behaves as with no
// module active, no name table, no current player and a maximum of 0.
#include <functional>
#include <optional>

#include "core/records/Module.h"

namespace wbn {

class Names;
class UserData;

class SavedGameContext {
public:
    using ModuleSource = std::function<std::optional<Module>()>;
    using NamesSource = std::function<Names*()>;
    using UserDataSource = std::function<UserData*()>;
    using IntSource = std::function<int()>;

    static void SetActiveModuleSource(ModuleSource source) { Slots().activeModule = std::move(source); }
    static void SetNamesSource(NamesSource source) { Slots().names = std::move(source); }
    static void SetCurrentUserDataSource(UserDataSource source) { Slots().currentUserData = std::move(source); }
    static void SetMaxWumbelinsSource(IntSource source) { Slots().maxWumbelins = std::move(source); }
    // Back to nothing installed.
    static void Reset() { Slots() = {}; }

    static std::optional<Module> ActiveModule() {
        return Slots().activeModule ? Slots().activeModule() : std::nullopt;
    }
    static Names* NameTable() { return Slots().names ? Slots().names() : nullptr; }
    static UserData* CurrentUserData() { return Slots().currentUserData ? Slots().currentUserData() : nullptr; }
    static int MaxWumbelins() { return Slots().maxWumbelins ? Slots().maxWumbelins() : 0; }

private:
    struct Sources {
        ModuleSource activeModule;
        NamesSource names;
        UserDataSource currentUserData;
        IntSource maxWumbelins;
    };
    static Sources& Slots() {
        static Sources s;
        return s;
    }
};

}  // namespace wbn
