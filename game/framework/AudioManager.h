#pragma once

// The game's sounds by kind. To play an effect from any component:
//
//   Velmora::AudioManager::Play(tessel::AudioType::HarvestPop);
//
// It does nothing while the player has switched "Sound" off (the preference is read each time),
// when there is no world, or when the sound's clip is missing. Effects play on real time, so
// they also sound while the game is paused; the ad gateway silences everything with
// engine::AudioListener::SetPause.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/core/AudioType.h"
#include "game/framework/ScriptableBase.h"

namespace engine {
class AudioSource;
}

namespace Velmora {

// Manager asset: the sound clips and the switch that silences them.
class AudioManager : public ScriptableBase {
public:
    // The clips, looked up by name. Clips not yet here are read on first use from
    // `clipFolder`/<Name>.wav.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::string clipFolder;

    // Unless "Sound" is off: an object named after the clip, with a source playing it. The
    // object is reused for a later sound once the clip has played, so that frequent sounds
    // (harvest pops, coins) make no new objects.
    void PlayAudio(tessel::AudioType type);
    // Unless "Sound" is off or the clip is missing: a new object with a source holding the clip,
    // not playing; nullptr otherwise.
    engine::AudioSource* GetAudio(tessel::AudioType type);
    // The clip of `type` whatever the switch, or nullptr.
    engine::AudioClip* FindClip(tessel::AudioType type);

    // PlayAudio on the game's audio manager, if there is one.
    static void Play(tessel::AudioType type);
    // The game's audio manager (the asset "AudioManager"), or nullptr.
    static AudioManager* Find();

private:
    engine::AudioSource* MakeSource(engine::AudioClip* clip);
    // A pooled source that has finished playing, or a new one.
    engine::AudioSource* IdleSource(engine::AudioClip* clip);

    std::vector<std::string> missing_;
    std::vector<engine::Ref<engine::AudioSource>> playing_;
};

}  // namespace Velmora
