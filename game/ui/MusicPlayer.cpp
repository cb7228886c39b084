#include "game/ui/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/AudioManager.h"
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
        source->Stop();
        return;
    }
    if (source->isPlaying())
        return;
    Velmora::AudioManager* sounds = Velmora::AudioManager::Find();
    engine::AudioClip* loop = sounds != nullptr ? sounds->FindClip(AudioType::Music) : nullptr;
    if (loop == nullptr)
        return;
    source->clip = loop;
    source->loop = true;
    source->volume = volume;
    source->Play();
}

bool MusicPlayer::isPlaying() const {
    engine::AudioSource* source = source_.get();
    return source != nullptr && source->isPlaying();
}

}  // namespace tessel
