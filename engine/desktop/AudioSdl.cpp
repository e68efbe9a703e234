/*
 * Plays one-shot sounds through SDL2_mixer, or hands back a silent device when the mixer header is
 * absent at build time or opening fails at run time. OpenDesktopAudio starts the SDL audio
 * subsystem, then the mixer, and gives the device the spec the mixer reports. The device converts
 * a clip to that spec the first time it is preloaded or played and keeps the result for its own
 * lifetime. Its destructor closes both layers again.
 */
#include "engine/desktop/AudioSdl.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>

#if __has_include(<SDL_mixer.h>)
#include <SDL_mixer.h>
#define POND_HAVE_MIXER 1
#endif

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace engine {

#ifdef POND_HAVE_MIXER
namespace {

constexpr int kMixChannels = 32;

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice(int frequency, SDL_AudioFormat format, int channels)
        : _frequency(frequency), _format(format), _channels(channels) {
        Mix_AllocateChannels(kMixChannels);
    }

    ~SdlAudioDevice() override {
        // Playback stops first because the mixer may still be reading the chunks.
        // Mix_QuickLoad_RAW chunks do not own their samples, so freeing one leaves the vector in
        // the map to release that memory.
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : _chunks)
            if (chunk.chunk != nullptr) Mix_FreeChunk(chunk.chunk);
        _chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Preload(const AudioClipPtr& clip) override { Chunk(clip); }

    void PlayOneShot(const AudioClipPtr& clip, float volume, const glm::vec3& position) override {
        (void)position; // flat stereo: the game's one-shots are short interface-like cues
        Mix_Chunk* chunk = Chunk(clip);
        if (chunk == nullptr) return;
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        // Every channel busy: the cue is dropped rather than cutting another one off.
        if (channel < 0) return;
        // The level is set after the start because the mixer picks the free channel itself. A
        // volume of 0.5 gives 0.5 * 128 + 0.5 = 64.5, cut to 64.
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    }

    const char* name() const override { return "SDL2_mixer"; }

private:
    struct Converted {
        std::vector<Uint8> bytes; // the chunk points into this buffer
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* Chunk(const AudioClipPtr& clip) {
        if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
        auto found = _chunks.find(clip);
        if (found != _chunks.end()) return found->second.chunk;
        // The entry exists before the conversion, so a clip that fails stays cached with a null
        // chunk: later calls return null without converting or logging again.
        Converted& c = _chunks[clip];
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate, _format, static_cast<Uint8>(_channels),
                              _frequency) < 0) {
            Log::Warning(std::string("audio: cannot convert clip '") + clip->name + "': " + SDL_GetError());
            return nullptr;
        }
        const std::size_t inBytes = clip->samples.size() * sizeof(float);
        cvt.len = static_cast<int>(inBytes);
        // SDL converts in place, so the buffer must hold the largest intermediate stage, len *
        // len_mult bytes, and not just the input.
        c.bytes.resize(inBytes * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(c.bytes.data(), clip->samples.data(), inBytes);
        cvt.buf = c.bytes.data();
        if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning(std::string("audio: cannot convert clip '") + clip->name + "': " + SDL_GetError());
            return nullptr;
        }
        const std::size_t outBytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : inBytes;
        // Trimming comes before the chunk takes its pointer, which must stay valid for as long as
        // the chunk can play.
        c.bytes.resize(outBytes);
        c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(outBytes));
        return c.chunk;
    }

    int _frequency;
    SDL_AudioFormat _format;
    int _channels;
    // Keyed by the clip itself, which stays alive as long as its converted copy.
    std::map<AudioClipPtr, Converted> _chunks;
};

} // namespace
#endif

std::unique_ptr<AudioDevice> OpenDesktopAudio() {
#ifdef POND_HAVE_MIXER
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return std::make_unique<NullAudioDevice>(false);
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioDevice>(false);
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The mixer may have opened with another rate or channel count than requested, so clips are
    // converted to what it reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    Log::Info("audio: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
    return std::make_unique<SdlAudioDevice>(frequency, format, channels);
#else
    Log::Warning("audio: built without SDL2_mixer, playing silently");
    return std::make_unique<NullAudioDevice>(false);
#endif
}

} // namespace engine
