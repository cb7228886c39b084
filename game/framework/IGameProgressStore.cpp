/*
 * Holds the one store pointer that the framework's managers reach through Required; Use keeps the
 * address without owning it, so the store must outlive those calls.
 */
#include "game/framework/IGameProgressStore.h"

#include <string>

#include "engine/core/Assert.h"

namespace Velmora {

namespace {
IGameProgressStore* current = nullptr;
}  // namespace

void IGameProgressStore::Use(IGameProgressStore* store) {
    current = store;
}

IGameProgressStore& IGameProgressStore::Required(std::string_view needer) {
    ENGINE_ASSERT(
        current != nullptr,
        std::string(needer) + " needs the game's progress store (IGameProgressStore::Use)");
    return *current;
}

}  // namespace Velmora
