/*
 * Turns a type_info into readable text with the C++ ABI demangler, falling back to the raw name,
 * and cuts the qualifiers off for the short form.
 */
#include "platform/object/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace wbn::platform {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates with malloc; name already holds a copy.
    std::free(demangled);
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = TypeName(type);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace wbn::platform
