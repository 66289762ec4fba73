#pragma once
// The readable name of a C++ type ("wbn::TraceHavenSDK::TraceHaven"), for the
// names of objects a single-instance component makes for itself.
#include <string>
#include <typeinfo>

namespace wbn::platform {

// The demangled full name; the compiler's own name when it cannot be demangled.
std::string TypeName(const std::type_info& type);
// The name without its namespaces ("TraceHaven").
std::string ShortTypeName(const std::type_info& type);

}  // namespace wbn::platform
