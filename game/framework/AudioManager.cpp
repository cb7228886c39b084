/*
 * Turns a sound kind into a source: the kind's enum name selects a clip, which is loaded on first
 * use and then kept, and PlayAudio plays it on a pooled source whose last sound has ended.
 * PlayAudio and GetAudio read the sound setting before looking for a clip, so with sound off they
 * load nothing. The manager keeps the clips, the names that failed to load and the pool between
 * calls.
 */
#include "game/framework/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/framework/IGameProgressStore.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/OrrinUtil.h"

namespace Velmora {

namespace {

// The size test comes first because std::equal walks b by a's length. The casts matter because
// std::tolower is undefined for negative values, which a plain char can hold.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

engine::AudioClip* AudioManager::FindClip(tessel::AudioType type) {
    std::string_view name = tessel::EnumName(type);
    if (name.empty())
        return nullptr;
    for (const auto& clip : clips) {
        if (clip && SameNameIgnoringCase(clip->name(), name))
            return clip.get();
    }
    // A name that failed once is not tried on disk again, so a frequent sound costs one failed
    // load. An empty clipFolder returns without recording the name, so the clip can still load
    // once a folder is set.
    if (clipFolder.empty() || std::find(missing_.begin(), missing_.end(), name) != missing_.end())
        return nullptr;
    std::string error;
    std::unique_ptr<engine::AudioClip> loaded =
        engine::AudioClip::Load(clipFolder + "/" + std::string(name) + ".wav", &error);
    if (!loaded) {
        // Reported once; the game goes on without that sound.
        engine::Debug::LogWarning("Sound not loaded: " + error);
        missing_.emplace_back(name);
        return nullptr;
    }
    // The vector owns the clip through a unique_ptr, so the returned pointer stays valid when the
    // vector grows.
    clips.push_back(std::move(loaded));
    return clips.back().get();
}

engine::AudioSource* AudioManager::MakeSource(engine::AudioClip* clip) {
    engine::GameObject* holder = engine::GameObject::Create(clip->name());
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->playOnAwake = false;
    return source;
}

void AudioManager::PlayAudio(tessel::AudioType type) {
    if (IGameProgressStore::Required("the audio manager").GetSound() == 0)
        return;
    engine::AudioClip* clip = FindClip(type);
    if (clip == nullptr)
        return;
    engine::AudioSource* source = IdleSource(clip);
    source->Play();
}

// The caller must start the source at once: until it plays it still counts as idle, and the next
// request would get the same one. The pool grows only when every source is busy, so three
// overlapping sounds need three sources and later ones reuse them.
engine::AudioSource* AudioManager::IdleSource(engine::AudioClip* clip) {
    // Sources of a scene that has gone read as empty and are dropped.
    std::erase_if(playing_, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
    for (const engine::Ref<engine::AudioSource>& pooled : playing_) {
        engine::AudioSource* source = pooled.get();
        if (source->isPlaying())
            continue;
        engine::GameObject* holder = source->gameObject();
        if (holder->name() != clip->name())
            holder->SetName(clip->name());
        source->clip = clip;
        return source;
    }
    engine::AudioSource* source = MakeSource(clip);
    playing_.emplace_back(source);
    return source;
}

engine::AudioSource* AudioManager::GetAudio(tessel::AudioType type) {
    if (IGameProgressStore::Required("the audio manager").GetSound() == 0)
        return nullptr;
    engine::AudioClip* clip = FindClip(type);
    // This source never enters playing_, so PlayAudio cannot take it over for another clip.
    return clip != nullptr ? MakeSource(clip) : nullptr;
}

AudioManager* AudioManager::Find() {
    return FindManager<AudioManager>();
}

void AudioManager::Play(tessel::AudioType type) {
    if (AudioManager* manager = Find())
        manager->PlayAudio(type);
}

}  // namespace Velmora
