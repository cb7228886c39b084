// Submitting one frame of a full island: 2,000 cells (one triangle mesh, instanced), 1,500
// small plants of five kinds and 50 interface elements. Goal: under 2 ms of CPU time per frame
// for the engine's own work, with a handful of draw calls (counter `draw_calls`).
//
// BM_BuildIslandFrame is the engine's side: gathering, culling, batching and building the frame.
// BM_SubmitIslandFrame also hands it to a headless GLES 3 context when one can be made here (else
// the null backend). On a software GL (Mesa's llvmpipe, as on CI) vertex shading and triangle
// set-up run inside the draw calls on this thread, so that time grows with the triangles drawn;
// the one-triangle plants (Arg 0) show the submission itself.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace {

using namespace engine;

struct Island {
    std::unique_ptr<World> world;
    std::unique_ptr<Mesh> cell;
    std::vector<std::unique_ptr<Mesh>> plants;
    std::unique_ptr<Material> material;

    // `plantDetail` 0 gives every plant kind one triangle (to tell the engine's own cost from
    // the GPU's per-triangle work, which a software GL does on this thread).
    explicit Island(int plantDetail = 1) : world(std::make_unique<World>()) {
        Screen::Set(1080, 1920, 420);
        GameObject* camGo = GameObject::Create("Camera");
        camGo->AddComponent<Camera>()->fieldOfView = 60.0f;
        camGo->transform()->SetPosition({0, 30, -26});
        camGo->transform()->LookAt({0, 0, 0});
        GameObject::Create("Light")->AddComponent<Light>();

        cell = std::make_unique<Mesh>("Cell");
        cell->vertices = {{-0.5f, 0, -0.29f}, {0, 0, 0.58f}, {0.5f, 0, -0.29f}};
        cell->colors.assign(3, Color::white());
        cell->triangles = {0, 1, 2};
        cell->MarkModified();
        for (int k = 0; k < 5; ++k) {
            MeshBuilder b;
            if (plantDetail == 0) {
                b.SetColor(Color(0.3f + 0.1f * k, 0.7f, 0.3f));
                b.AddTriangle({-0.1f, 0, 0}, {0, 0.4f, 0}, {0.1f, 0, 0});
                plants.push_back(b.Build("Plant"));
                continue;
            }
            b.SetColor(Color(0.3f + 0.1f * k, 0.7f, 0.3f));
            b.AddCylinder({0, 0, 0}, 0.03f, 0.2f, 5);
            b.AddFrustum({0, 0.15f, 0}, 0.12f + 0.02f * k, 0.0f, 0.3f, 6 + k);
            b.AddSphere({0, 0.45f, 0}, 0.06f, 0);
            plants.push_back(b.Build("Plant"));
        }
        material = std::make_unique<Material>("Field");

        for (int i = 0; i < 2000; ++i) {
            GameObject* go = GameObject::Create("Cell");
            go->transform()->SetPosition({(i % 50) * 0.5f - 12.5f, 0, (i / 50) * 0.5f - 10.0f});
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetMesh(cell.get());
            r->SetSharedMaterial(material.get());
            MaterialPropertyBlock block;
            block.SetColor("_Color",
                           (i % 3) == 0 ? Color(0.5f, 0.8f, 0.4f) : Color(0.6f, 0.5f, 0.3f));
            r->SetPropertyBlock(block);
        }
        for (int i = 0; i < 1500; ++i) {
            GameObject* go = GameObject::Create("Plant");
            go->transform()->SetPosition({(i % 50) * 0.5f - 12.4f, 0, (i / 50) * 0.5f - 9.9f});
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetMesh(plants[i % plants.size()].get());
            r->SetSharedMaterial(material.get());
        }
        Canvas* canvas = UIFactory::CreateCanvas();
        for (int i = 0; i < 25; ++i) {
            Image* img = UIFactory::CreateImage("Icon", canvas->transform(),
                                                BuiltinSprites::RoundedRect(), Color::white());
            UIFactory::Place(img->rectTransform(), {0, 0}, {0, 0}, {0, 0},
                             {40.0f + (i % 5) * 200, 40.0f + (i / 5) * 200}, {180, 180});
            std::string price = std::to_string(i * 25);
            price.append("$");
            Text* t = UIFactory::CreateText("Price", img->transform(), price, 40, Color::black());
            UIFactory::Stretch(t->rectTransform());
        }
        world->Step(1.0f / 60.0f);
    }
};

void BM_SubmitIslandFrame(benchmark::State& state) {
    Island island(static_cast<int>(state.range(0)));
    RenderSystem& rs = island.world->System<RenderSystem>();
    std::string why;
    auto gl = OffscreenRenderer::Create(Screen::width(), Screen::height(), &why);
    NullRenderBackend null;
    for (auto _ : state) {
        const FrameData& frame = rs.BuildFrame();
        if (gl) {
            gl->Render(frame);
            state.PauseTiming();
            gl->Finish();  // the GPU's own work is not the submission's
            state.ResumeTiming();
        } else {
            null.Render(frame);
        }
        benchmark::DoNotOptimize(frame.cmds.data());
    }
    const FrameStats& stats = rs.lastFrame().stats;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.SetLabel(gl ? "GLES 3 offscreen" : "null backend (no GL: " + why + ")");
}
// Arg: plant detail (1: low-poly plants of about 56 triangles; 0: one triangle each).
BENCHMARK(BM_SubmitIslandFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Building the frame alone, as the null backend sees it.
void BM_BuildIslandFrame(benchmark::State& state) {
    Island island;
    RenderSystem& rs = island.world->System<RenderSystem>();
    NullRenderBackend null;
    for (auto _ : state) {
        null.Render(rs.BuildFrame());
        benchmark::DoNotOptimize(null.stats().drawCalls);
    }
    state.counters["draw_calls"] = null.stats().drawCalls;
}
BENCHMARK(BM_BuildIslandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
