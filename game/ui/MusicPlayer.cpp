/*
 * Brings the background loop into line with the stored music preference each time Refresh runs.
 * Switching on starts the clip silent and fades it up; switching off fades it down and stops it at
 * the end. The fades share this object as their tween target, so a new one replaces the old.
 */
#include "game/ui/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AudioManager.h"
#include "game/persistence/PrefManager.h"

namespace tessel {

void MusicPlayer::Refresh() {
    engine::AudioSource* source = source_.get();
    if (source == nullptr) {
        source = gameObject()->GetComponent<engine::AudioSource>();
        if (source == nullptr)
            source = gameObject()->AddComponent<engine::AudioSource>();
        source_ = source;
    }
    if (PrefManager::GetMusic() == 0) {
        if (source->isPlaying())
            FadeTo(0.0f, /*stopAtEnd=*/true);
        return;
    }
    // When music is switched back on during a fade-out, the source is still playing: the clip is
    // not restarted and the volume climbs from where it stands.
    if (!source->isPlaying()) {
        Velmora::AudioManager* sounds = Velmora::AudioManager::Find();
        engine::AudioClip* loop = sounds != nullptr ? sounds->FindClip(AudioType::Music) : nullptr;
        // Without a clip the player stays silent, and a later Refresh tries again.
        if (loop == nullptr)
            return;
        source->clip = loop;
        source->loop = true;
        source->volume = 0.0f;
        source->Play();
    }
    FadeTo(volume, /*stopAtEnd=*/false);
}

void MusicPlayer::FadeTo(float target, bool stopAtEnd) {
    // A fade-out left running would still stop the source at its end, even though the music had
    // been switched on again.
    engine::Tweens::KillTarget(this);
    engine::Ref<engine::AudioSource> source = source_;
    engine::Tweens::To(
        this, [source] { return source ? source->volume : 0.0f; },
        [source](float v) {
            if (source)
                source->volume = v;
        },
        target, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .OnComplete([source, stopAtEnd] {
            if (source && stopAtEnd)
                source->Stop();
        });
}

bool MusicPlayer::isPlaying() const {
    engine::AudioSource* source = source_.get();
    return source != nullptr && source->isPlaying();
}

}  // namespace tessel
