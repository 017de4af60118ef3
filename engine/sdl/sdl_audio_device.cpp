/*
 * Plays sounds through SDL_mixer: loaded chunks on channels, streams on the single music slot.
 * Sounds and voices take their ids from one counter that starts at 1, so 0 can mean failure.
 * CreateVoice ties a voice to an entry of chunks_ or streams_, and the later calls look the voice
 * up and branch on whether it holds music. A voice keeps its sound's raw pointer, so voices must
 * be destroyed before FreeSound takes the sound.
 */
#include "engine/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace gw {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogLine("no audio (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        LogLine("cannot open audio (%s); playing silently", Mix_GetError());
        // No object exists yet whose destructor would do this, so the subsystem is given back by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->channels_ = Mix_AllocateChannels(256);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before the loops free what it reads, and the mixer closes only after its
    // chunks and music are gone.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [id, music] : streams_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::LoadSound(std::span<const std::uint8_t> wav) {
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 hands rw over to the mixer, which closes it whether or not the load succeeds.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return 0;
    int id = next_++;
    chunks_[id] = chunk;
    return id;
}

int SdlAudioDevice::StreamSound(const std::filesystem::path& file) {
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) return 0;
    // Only WAV streams are accepted; a file of another type is freed again and reported as 0.
    if (Mix_GetMusicType(music) != MUS_WAV) {
        Mix_FreeMusic(music);
        return 0;
    }
    int id = next_++;
    streams_[id] = music;
    return id;
}

void SdlAudioDevice::FreeSound(int sound) {
    if (auto it = chunks_.find(sound); it != chunks_.end()) {
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    } else if (auto s = streams_.find(sound); s != streams_.end()) {
        // Frees a stream playing too; its voices are gone before their sound.
        Mix_FreeMusic(s->second);
        streams_.erase(s);
    }
}

int SdlAudioDevice::CreateVoice(int sound) {
    if (auto s = streams_.find(sound); s != streams_.end()) {
        int id = next_++;
        // A stream voice has no channel, hence -1, and keeps its own volume because the music slot
        // is shared.
        voices_[id] = Voice{nullptr, s->second, -1, MIX_MAX_VOLUME};
        return id;
    }
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) return 0;
    int channel;
    if (!freeChannels_.empty()) {
        channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        // A level holds a few hundred voices: grow the mixer in steps.
        channel = static_cast<int>(voices_.size());
        // With no freed channel to reuse, this finds one past every channel in use. Stream voices
        // count in voices_.size() too: one stream and chunks on channels 0 and 1 give 3, leaving 2
        // unused.
        for (auto& [id, v] : voices_) channel = std::max(channel, v.channel + 1);
        if (channel >= channels_) channels_ = Mix_AllocateChannels(channels_ * 2);
    }
    // A reused channel still has the volume of its last voice.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    int id = next_++;
    voices_[id] = Voice{it->second, nullptr, channel};
    return id;
}

void SdlAudioDevice::DestroyVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.music) {
        // Only the voice that last started the music may halt it; destroying another leaves it
        // playing.
        if (streamVoice_ == voice) {
            Mix_HaltMusic();
            streamVoice_ = 0;
        }
    } else {
        Mix_HaltChannel(it->second.channel);
        freeChannels_.push_back(it->second.channel);
    }
    voices_.erase(it);
}

void SdlAudioDevice::Play(int voice, int loops) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.music) {
        // A chunk played with n loops sounds n + 1 times; the stream counts plays.
        streamVoice_ = voice;
        // Brings in a volume that was set while another voice held the stream.
        Mix_VolumeMusic(it->second.volume);
        Mix_PlayMusic(it->second.music, loops < 0 ? -1 : loops + 1);
        return;
    }
    // Playing on the voice's own channel halts and restarts it.
    Mix_PlayChannel(it->second.channel, it->second.chunk, loops < 0 ? -1 : loops);
}

void SdlAudioDevice::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (!it->second.music)
        Mix_HaltChannel(it->second.channel);
    else if (streamVoice_ == voice)
        Mix_HaltMusic();
}

bool SdlAudioDevice::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // The mixer knows only that some music plays; streamVoice_ tells whose it is.
    if (it->second.music) return streamVoice_ == voice && Mix_PlayingMusic() != 0;
    return Mix_Playing(it->second.channel) != 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Out-of-range volumes are clamped; 0.5 becomes 64 of 128.
    const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (!it->second.music) {
        Mix_Volume(it->second.channel, level);
        return;
    }
    it->second.volume = level;
    if (streamVoice_ == voice) Mix_VolumeMusic(level);
}

}  // namespace gw
