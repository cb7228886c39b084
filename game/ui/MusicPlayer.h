#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace tessel {

// The quiet background loop: it plays while the "Music" switch is on. The settings panel calls
// Refresh when the switch changes.
class MusicPlayer : public Velmora::Singleton<MusicPlayer> {
public:
    float volume = 0.5f;

    void Start() override { Refresh(); }
    // Starts the loop (if not already playing) when "Music" is on, stops it when off.
    void Refresh();
    bool isPlaying() const;

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace tessel
