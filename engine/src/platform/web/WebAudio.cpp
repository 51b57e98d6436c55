// Sound effects through the browser's Web Audio, which decodes our MP3s. Browsers start audio only
// after a user gesture: the first touch, click or key unlocks it, and sounds before that are skipped.
#include <emscripten/emscripten.h>

#include "core/AudioDevice.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace mv::platform {

namespace {

// clang-format off
EM_JS(int, openWebAudio, (), {
    if (Module.mirvaldexAudio) {
        return 1;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    var audio = {
        context : new Context(),
        buffers : {},
        waiting : {},
        playing : new Set(),
        started : 0,
        paused : false,
        nextId : 0
    };
    var unlock = function() {
        if (!audio.paused && audio.context.state === "suspended") {
            audio.context.resume();
        }
    };
    [ "touchend", "mousedown", "keydown", "pointerup" ].forEach(
        function(name) { document.addEventListener(name, unlock, true); });
    Module.mirvaldexAudio = audio;
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, decodeSound, (const char* name, const char* path), {
    var audio = Module.mirvaldexAudio;
    var key = UTF8ToString(name);
    if (key in audio.buffers || key in audio.waiting) {
        return;
    }
    var bytes = FS.readFile(UTF8ToString(path));
    audio.waiting[key] = [];
    audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
        .then(function(buffer) {
            audio.buffers[key] = buffer;
            var waiting = audio.waiting[key];
            delete audio.waiting[key];
            waiting.forEach(function(start) { start(buffer); });
        })
        .catch(function(error) {
            delete audio.waiting[key];
            audio.buffers[key] = null;
            console.warn("mirvaldex: cannot decode sound " + key + ": " + error);
        });
});
// clang-format on

// The sound's id, or -1 while audio is locked or paused (then nothing plays, now or later).
// clang-format off
EM_JS(int, playSound, (const char* name, float volume), {
    var audio = Module.mirvaldexAudio;
    var key = UTF8ToString(name);
    if (audio.paused || audio.context.state !== "running" || audio.buffers[key] === null) {
        return -1;
    }
    var start = function(buffer) {
        var source = audio.context.createBufferSource();
        var gain = audio.context.createGain();
        gain.gain.value = volume;
        source.buffer = buffer;
        source.connect(gain);
        gain.connect(audio.context.destination);
        source.onended = function() {
            audio.playing.delete(source);
        };
        audio.playing.add(source);
        audio.started++;
        source.start();
    };
    if (audio.buffers[key]) {
        start(audio.buffers[key]);
    } else {
        audio.waiting[key].push(start);
    }
    return audio.nextId++;
});
// clang-format on

// clang-format off
EM_JS(void, pauseWebAudio, (int paused), {
    var audio = Module.mirvaldexAudio;
    audio.paused = paused !== 0;
    if (audio.paused) {
        audio.context.suspend();
    } else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) {
        audio.context.resume();
    }
});
// clang-format on

// clang-format off
EM_JS(void, stopWebAudio, (), {
    var audio = Module.mirvaldexAudio;
    audio.playing.forEach(function(source) { source.stop(); });
    audio.playing.clear();
});
// clang-format on

// clang-format off
EM_JS(void, closeWebAudio, (), {
    if (Module.mirvaldexAudio) {
        Module.mirvaldexAudio.context.close();
        Module.mirvaldexAudio = null;
    }
});
// clang-format on

}  // namespace

bool openSoundDevice(bool /*headless: the browser has no device to choose*/) {
    if (openWebAudio() == 0) {
        logError("no Web Audio in this browser: running silently");
        return false;
    }
    return true;
}

void closeSoundDevice() {
    closeWebAudio();
}

// The decoded buffers live on the page: the handle only marks a file handed to it.
void* loadSound(const std::string& file, const std::string& path) {
    if (!Files::exists(path)) {
        logError("cannot load sound %s: no such file", file.c_str());
        return nullptr;
    }
    decodeSound(file.c_str(), path.c_str());
    static char handedToPage;
    return &handedToPage;
}

// The page lets go of its buffers with its audio context.
void freeSound(void* /*sound*/) {}

int startSound(void* /*sound: the page finds it by name*/, const std::string& file, float volume) {
    return playSound(file.c_str(), volume);
}

void pauseSounds(bool paused) {
    pauseWebAudio(paused ? 1 : 0);
}

void stopSounds() {
    stopWebAudio();
}

}  // namespace mv::platform
