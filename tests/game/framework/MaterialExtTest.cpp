#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "game/framework/MaterialExt.h"

namespace {

TEST(MaterialExt, EmissionColourIsTheNamedColourProperty) {
    engine::Material material("glow");
    const engine::Color orange(1.0f, 0.5f, 0.0f, 1.0f);
    Velmora::MaterialExt::SetEmissionColor(&material, orange);
    EXPECT_EQ(material.GetColor("_EmissionColor"), orange);
    EXPECT_EQ(Velmora::MaterialExt::EmissionColor(&material), orange);
    EXPECT_EQ(material.color(), engine::Color::white());  // the main colour is another property

    material.SetColor("_EmissionColor", engine::Color::green());
    EXPECT_EQ(Velmora::MaterialExt::EmissionColor(&material), engine::Color::green());

    Velmora::MaterialExt::SetEmissionColor(nullptr, orange);  // skipped
    EXPECT_EQ(Velmora::MaterialExt::EmissionColor(nullptr), engine::Color::black());
}

}  // namespace
