#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// How a surface reacts to the light: `Lit` shades every triangle flat with the directional light
// and the ambient colour; `Unlit` shows its colour as is.
enum class Shading { Lit, Unlit };
// Opaque surfaces write depth and ignore alpha; transparent ones blend by alpha and are drawn
// after every opaque one; additive ones add their colour (glows, sparks).
enum class BlendMode { Opaque, Transparent, Additive };

// Per-renderer overrides of material properties: the same material drawn in many colours without
// a copy of the material per renderer.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color c);
    bool HasColor(std::string_view name) const;
    // The colour set under `name`, or `fallback`.
    Color GetColor(std::string_view name, Color fallback = Color::clear()) const;
    void SetFloat(std::string_view name, float v);
    bool HasFloat(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void Clear();
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }

    // Fast paths for the two colours drawing reads every frame.
    const Color* mainColor() const { return hasMain_ ? &main_ : nullptr; }
    const Color* emissionColor() const { return hasEmission_ ? &emission_ : nullptr; }

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    Color main_;
    Color emission_;
    bool hasMain_ = false;
    bool hasEmission_ = false;
};

// Surface description shared by renderers. Named colour properties: "_Color" (the main colour,
// white unless set) and "_EmissionColor" (added after lighting, black unless set); any other name
// can be stored and read back. The main texture ("_MainTex") is multiplied with the main colour
// and the mesh's vertex colours, and has a scale and offset. Keywords are kept for the game to
// switch and query; drawing itself only looks at shading and blend mode.
class Material : public Object {
public:
    explicit Material(std::string name = "Material", Shading shading = Shading::Lit,
                      BlendMode blend = BlendMode::Opaque);

    Shading shading = Shading::Lit;
    BlendMode blendMode = BlendMode::Opaque;
    // Transparent materials are drawn in increasing queue order (ties: far to near).
    int renderQueue = 3000;

    Color color() const { return main_; }
    void SetColor(Color c) { main_ = c; }
    Color emissionColor() const { return emission_; }
    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v);

    Texture2D* mainTexture() const { return mainTexture_.get(); }
    void SetMainTexture(Texture2D* texture) { mainTexture_ = texture; }
    Vector2 mainTextureScale() const { return mainScale_; }
    void SetMainTextureScale(Vector2 s) { mainScale_ = s; }
    Vector2 mainTextureOffset() const { return mainOffset_; }
    void SetMainTextureOffset(Vector2 o) { mainOffset_ = o; }
    // By property name; "_MainTex" is the main texture.
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 s);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 o);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Copies every property (colours, floats, textures, keywords, shading, blend) from `other`.
    void CopyPropertiesFromMaterial(const Material& other);
    // A new material with the same properties, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;

private:
    struct TextureSlot {
        std::string name;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    TextureSlot* FindSlot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    Color main_ = Color::white();
    Color emission_ = Color::black();
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    Ref<Texture2D> mainTexture_;
    Vector2 mainScale_{1, 1};
    Vector2 mainOffset_{0, 0};
    std::vector<TextureSlot> otherTextures_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
