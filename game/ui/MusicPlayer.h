#pragma once

#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

namespace engine {
class AudioSource;
}

namespace tessel {

// The quiet background loop: it plays while the "Music" switch is on. The settings panel calls
// Refresh when the switch changes.
class MusicPlayer : public Velmora::Singleton<MusicPlayer> {
public:
    float volume = 0.5f;
    // The loop fades in and out over this long rather than starting or stopping dead.
    static constexpr float kFadeSeconds = 0.6f;

    void Start() override { Refresh(); }
    // Starts the loop (if not already playing) when "Music" is on, stops it when off.
    void Refresh();
    bool isPlaying() const;

private:
    // Glides the loop's volume to `target`, stopping it there when asked.
    void FadeTo(float target, bool stopAtEnd);

    engine::Ref<engine::AudioSource> source_;
};

}  // namespace tessel
