// The world's registries: scenes (and loading them), templates and data assets.
#include <algorithm>
#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_)
        names.push_back(name);
    return names;
}

// Records the request and leaves the current objects untouched. A later call with a known name
// overwrites it; an unknown name is logged and keeps the earlier request.
void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("no scene named " + name);
        return;
    }
    pendingScene_ = name;
}

// The lookup comes before the teardown, so an unknown name leaves the current scene standing.
void World::LoadSceneNow(const std::string& name) {
    Scope scope(*this);
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Debug::LogError("no scene named " + name);
        return;
    }
    // The hooks run while the old objects still exist. Going by index and re-reading the size
    // keeps the loop valid if a hook appends a system.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnSceneUnload();
    for (GameObject* root : RootObjects()) {
        if (!root->keptAcrossLoads_)
            DestroyTree(root);
    }
    CompactLists();
    // Set before the builder runs, so code called from it already sees the new scene as the active
    // one.
    activeScene_ = name;
    ++sceneLoads_;
    BeginBuild();
    it->second();
    EndBuild();
    RunStarts();
}

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}

bool World::HasTemplate(const std::string& name) const {
    return templates_.count(name) != 0;
}

GameObject* World::Instantiate(const std::string& name, Transform* parent) {
    Scope scope(*this);
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Debug::LogError("no template named " + name);
        return nullptr;
    }
    BeginBuild();
    GameObject* root = it->second();
    // The parent is set before EndBuild, so the tree is in place when the build closes. A null
    // from the builder is passed on to the caller.
    if (root != nullptr && parent != nullptr)
        root->transform()->SetParent(parent, false);
    EndBuild();
    return root;
}

void World::RegisterAsset(const std::string& folder, const std::string& name,
                          std::unique_ptr<Object> asset) {
    asset->SetName(name);
    auto& list = assets_[folder];
    for (auto& entry : list) {
        // Replacing destroys the previous asset, so raw pointers to it must not be kept across a
        // re-registration. The entry keeps its place in the list, and with it the order
        // LoadAllAssets returns.
        if (entry.first == name) {
            entry.second = std::move(asset);
            return;
        }
    }
    list.emplace_back(name, std::move(asset));
}

// The world keeps ownership of the result. An unknown folder and an unknown name both give null,
// without a log line.
Object* World::LoadAsset(const std::string& folder, const std::string& name) const {
    auto it = assets_.find(folder);
    if (it == assets_.end())
        return nullptr;
    for (const auto& entry : it->second) {
        if (entry.first == name)
            return entry.second.get();
    }
    return nullptr;
}

std::vector<Object*> World::LoadAllAssets(const std::string& folder) const {
    std::vector<Object*> out;
    auto it = assets_.find(folder);
    if (it == assets_.end())
        return out;
    for (const auto& entry : it->second)
        out.push_back(entry.second.get());
    return out;
}

}  // namespace engine
