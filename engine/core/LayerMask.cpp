/*
 * Keeps one world's table of 32 layer slots and turns names into indices or bit masks. The static
 * LayerMask calls look up the current world's LayerNames each time, so their answers depend on
 * which world is current.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/World.h"

namespace engine {

LayerNames::LayerNames() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
    for (int i = 0; i < 32; ++i) {
        // Unnamed slots are skipped, so an empty name gives -1, not slot 3. Of duplicate names the
        // lowest index wins.
        if (!names_[i].empty() && names_[i] == name)
            return i;
    }
    return -1;
}

std::string LayerNames::LayerToName(int layer) const {
    if (layer < 0 || layer >= 32)
        return "";
    return names_[layer];
}

void LayerNames::Define(int layer, std::string name) {
    if (layer >= 0 && layer < 32)
        names_[layer] = std::move(name);
}

namespace {
LayerNames& Names() {
    return World::Current().System<LayerNames>();
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return Names().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return Names().LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerNames& layers = Names();
    int mask = 0;
    for (std::string_view n : names) {
        int layer = layers.NameToLayer(n);
        // Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::Define(int layer, std::string name) {
    Names().Define(layer, std::move(name));
}

}  // namespace engine
