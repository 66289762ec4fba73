#pragma once
// Libraries opened while the game runs rather than by the loader at start, for what only some
// runs use (going online, the desktop's secret service): a start then does not wait for them.
//
// Contracts: OpenSharedLibrary opens the first of `names` that opens and keeps it open for the
// life of the process (its functions may be held anywhere); null when none opens, with `why`
// saying how the last one failed. BindFunction sets `fn` to the library's `symbol`, or to null
// and, on the first miss only, `missing` to its name.
#include <string>
#include <type_traits>
#include <vector>

namespace wbn::platform {

void* OpenSharedLibrary(const std::vector<std::string>& names, std::string& why);

void* FindFunction(void* library, const char* symbol);

template <typename Fn>
void BindFunction(void* library, Fn& fn, const char* symbol, std::string& missing) {
    static_assert(std::is_pointer_v<Fn>, "a function is bound to a function pointer");
    void* p = FindFunction(library, symbol);
    if (!p && missing.empty()) missing = symbol;
    fn = reinterpret_cast<Fn>(p);
}

}  // namespace wbn::platform
