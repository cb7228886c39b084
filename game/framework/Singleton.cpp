/*
 * Supplies the helpers of Singleton that need no template: a short class name from type
 * information, and the error line for duplicates.
 */
#include "game/framework/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"

namespace Velmora {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then every enclosing namespace or class.
    if (auto angle = name.find('<'); angle != std::string::npos)
        name.erase(angle);
    // The template arguments must be gone by now: in "a::Box<b::C>" the last "::" would be the one
    // before C, leaving "C>".
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

void ReportDuplicateSingleton(const std::string& typeName) {
    engine::Debug::LogError("You have more than one " + typeName +
                            " in the scene. You only need 1, it's a singleton!");
}

}  // namespace Velmora
