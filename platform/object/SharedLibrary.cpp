#include "platform/object/SharedLibrary.h"

#include <dlfcn.h>

namespace wbn::platform {

void* OpenSharedLibrary(const std::vector<std::string>& names, std::string& why) {
    why = "no library name to try";
    for (const std::string& name : names) {
        // Its own symbols stay its own: nothing else in the game resolves to them by accident.
        if (void* lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            why.clear();
            return lib;
        }
        const char* e = dlerror();
        why = e ? e : name + " cannot be opened";
    }
    return nullptr;
}

void* FindFunction(void* library, const char* symbol) { return library ? dlsym(library, symbol) : nullptr; }

}  // namespace wbn::platform
