// Sound effects through the browser's Web Audio, which decodes our MP3s. Browsers start audio only
// after a user gesture: the first touch, click or key unlocks it, and sounds before that are skipped.
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace mv {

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

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

bool Audio::open(bool /*headless: the browser has no device to choose*/) {
    if (available_) {
        return true;
    }
    playRequests_ = 0;
    paused_ = false;
    available_ = openWebAudio() != 0;
    if (!available_) {
        logError("no Web Audio in this browser: running silently");
    }
    return available_;
}

void Audio::close() {
    if (available_) {
        closeWebAudio();
        chunks_.clear();
        available_ = false;
    }
}

// The decoded buffers live on the page; the map only remembers which files were asked for.
void* Audio::chunk(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second;
    }
    std::string path = Files::fullPath(file);
    void* known = nullptr;
    if (Files::exists(path)) {
        decodeSound(file.c_str(), path.c_str());
        known = this;
    } else {
        logError("cannot load sound %s: no such file", file.c_str());  // once: the null is kept
    }
    chunks_.emplace(file, known);
    return known;
}

void Audio::preload(const std::string& file) {
    if (available_) {
        chunk(file);
    }
}

int Audio::play(const std::string& file, float volume) {
    ++playRequests_;
    if (!available_ || !chunk(file)) {
        return -1;
    }
    return playSound(file.c_str(), std::clamp(volume, 0.0f, 1.0f));
}

void Audio::pauseAll() {
    paused_ = true;
    if (available_) {
        pauseWebAudio(1);
    }
}

void Audio::resumeAll() {
    paused_ = false;
    if (available_) {
        pauseWebAudio(0);
    }
}

void Audio::stopAll() {
    if (available_) {
        stopWebAudio();
    }
}

}  // namespace mv
