/*
 * Stores surface properties by name, both for a whole material and as per-renderer overrides. The
 * main and emission colours have members of their own so that drawing can read them without a
 * string search; other names live in small lists searched from the front. Colours, floats and
 * texture slots are separate lists, so one name can hold a value in each. Getters never add an
 * entry: an unset name yields a default.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kEmission = "_EmissionColor";
constexpr std::string_view kMainTex = "_MainTex";

// The pointer refers to an element of the vector, so it is good only until the list next grows or
// is cleared.
template <class V>
V* FindIn(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (auto& [key, value] : list)
        if (key == name)
            return &value;
    return nullptr;
}

template <class V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (const auto& [key, value] : list)
        if (key == name)
            return &value;
    return nullptr;
}

// Overwrites in place, which keeps each name at most once in a list.
template <class V>
void SetIn(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
    if (V* found = FindIn(list, name)) {
        *found = value;
        return;
    }
    list.emplace_back(std::string(name), value);
}

}  // namespace

// ---- MaterialPropertyBlock

void MaterialPropertyBlock::SetColor(std::string_view name, Color c) {
    // The two fast-path colours are stored twice: in members for mainColor() and emissionColor(),
    // and in the list below, which HasColor, GetColor and isEmpty rely on. Writing only one of
    // them would make these disagree.
    if (name == kColor) {
        main_ = c;
        hasMain_ = true;
    } else if (name == kEmission) {
        emission_ = c;
        hasEmission_ = true;
    }
    SetIn(colors_, name, c);
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const {
    return FindIn(colors_, name) != nullptr;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const {
    const Color* c = FindIn(colors_, name);
    return c != nullptr ? *c : fallback;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float v) {
    SetIn(floats_, name, v);
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
    return FindIn(floats_, name) != nullptr;
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const float* f = FindIn(floats_, name);
    return f != nullptr ? *f : fallback;
}

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    // The old colours stay in main_ and emission_, but without the flags the fast paths return
    // null.
    hasMain_ = hasEmission_ = false;
}

// ---- Material

Material::Material(std::string name, Shading shading_, BlendMode blend)
    : shading(shading_), blendMode(blend) {
    SetName(std::move(name));
}

// The three built-in names count as present even if nobody set them, since they have defaults.
bool Material::HasProperty(std::string_view name) const {
    return name == kColor || name == kEmission || name == kMainTex ||
           FindIn(colors_, name) != nullptr || FindIn(floats_, name) != nullptr ||
           FindSlot(name) != nullptr;
}

// An unset custom colour comes back as clear, the same as one set to clear; HasProperty tells them
// apart.
Color Material::GetColor(std::string_view name) const {
    if (name == kColor)
        return main_;
    if (name == kEmission)
        return emission_;
    const Color* c = FindIn(colors_, name);
    return c != nullptr ? *c : Color::clear();
}

// Built-in colours go only to their members, never to colors_, so there is no second copy to keep
// in step with SetColor(Color).
void Material::SetColor(std::string_view name, Color c) {
    if (name == kColor) {
        main_ = c;
    } else if (name == kEmission) {
        emission_ = c;
    } else {
        SetIn(colors_, name, c);
    }
}

float Material::GetFloat(std::string_view name) const {
    const float* f = FindIn(floats_, name);
    return f != nullptr ? *f : 0.0f;
}

void Material::SetFloat(std::string_view name, float v) {
    SetIn(floats_, name, v);
}

// Like FindIn, returns a pointer that a later push_back into otherTextures_ can invalidate.
Material::TextureSlot* Material::FindSlot(std::string_view name) {
    for (TextureSlot& s : otherTextures_)
        if (s.name == name)
            return &s;
    return nullptr;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    for (const TextureSlot& s : otherTextures_)
        if (s.name == name)
            return &s;
    return nullptr;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    if (name == kMainTex)
        return mainScale_;
    const TextureSlot* s = FindSlot(name);
    return s != nullptr ? s->scale : Vector2::one();
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    if (name == kMainTex) {
        mainScale_ = scale;
        return;
    }
    TextureSlot* s = FindSlot(name);
    if (s == nullptr) {
        // Only the name is given, so the new slot starts with scale (1, 1) and offset (0, 0).
        // Setting just the scale of a texture therefore leaves its offset neutral.
        otherTextures_.push_back({std::string(name)});
        // Taken after the push_back, because growing the vector may move the slots.
        s = &otherTextures_.back();
    }
    s->scale = scale;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    if (name == kMainTex)
        return mainOffset_;
    const TextureSlot* s = FindSlot(name);
    return s != nullptr ? s->offset : Vector2::zero();
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    if (name == kMainTex) {
        mainOffset_ = offset;
        return;
    }
    TextureSlot* s = FindSlot(name);
    if (s == nullptr) {
        // The scale of a slot created here stays (1, 1) until SetTextureScale changes it.
        otherTextures_.push_back({std::string(name)});
        s = &otherTextures_.back();
    }
    s->offset = offset;
}

// Enabling a keyword twice stores it once, so shaderKeywords() lists no duplicates.
void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword))
        keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// The name is left alone, which lets Clone choose its own. A new property member must be added
// here too, or clones will silently lose it.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    shading = other.shading;
    blendMode = other.blendMode;
    renderQueue = other.renderQueue;
    main_ = other.main_;
    emission_ = other.emission_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    mainTexture_ = other.mainTexture_;
    mainScale_ = other.mainScale_;
    mainOffset_ = other.mainOffset_;
    otherTextures_ = other.otherTextures_;
    keywords_ = other.keywords_;
}

// The suffix is added each time: a clone of "Rock (Instance)" is named "Rock (Instance)
// (Instance)".
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(name() + " (Instance)");
    copy->CopyPropertiesFromMaterial(*this);
    return copy;
}

}  // namespace engine
