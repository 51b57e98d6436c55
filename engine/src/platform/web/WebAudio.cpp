// Sound effects and speech through the browser's Web Audio, which decodes our MP3s. Browsers start audio
// only after a user gesture, so the audio context is made at the first touch, click or key (making it
// is a long step that the start-up need not wait for); sounds before that are skipped, and those loaded
// meanwhile are decoded then. A phrase's clips that are not in the resource package (the voice is kept
// out of the first visit's download) are fetched from the site by their names; their bytes are kept,
// their decoded samples only while the phrase plays.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "core/AudioDevice.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/web/LaterResources.h"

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
        context : null,
        opened : [],
        buffers : {},
        waiting : {},
        playing : new Set(),
        started : 0,
        paused : false,
        nextId : 0,
        clipBytes : {},
        phrase : {id : 0, sources : [], end : 0, loading : false}
    };
    // `then` runs once the context is there, at once when it is.
    audio.whenOpen = function(then) {
        if (audio.context) {
            then();
        } else {
            audio.opened.push(then);
        }
    };
    audio.unlock = function() {
        if (!audio.context) {
            audio.context = new Context();
            if (audio.paused) {
                audio.context.suspend();
            }
            var opened = audio.opened;
            audio.opened = [];
            opened.forEach(function(then) { then(); });
        } else if (!audio.paused && audio.context.state === "suspended") {
            audio.context.resume();
        }
    };
    audio.gestures = [ "touchend", "mousedown", "keydown", "pointerup" ];
    audio.gestures.forEach(function(name) { document.addEventListener(name, audio.unlock, true); });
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
    var file = UTF8ToString(path);
    audio.waiting[key] = [];
    var failed = function(why) {
        delete audio.waiting[key];
        audio.buffers[key] = null;
        console.warn("mirvaldex: cannot decode sound " + key + ": " + why);
    };
    // A sound of the later resources is decoded once they have come, and the context is there.
    Module.mirvaldexResources.whenComplete(function() {
        audio.whenOpen(function() {
            if (!FS.analyzePath(file).exists) {
                failed("no such file");
                return;
            }
            var bytes = FS.readFile(file);
            audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
                .then(function(buffer) {
                    audio.buffers[key] = buffer;
                    var waiting = audio.waiting[key];
                    delete audio.waiting[key];
                    waiting.forEach(function(start) { start(buffer); });
                })
                .catch(failed);
        });
    });
});

// clang-format on

// The sound's id, or -1 while audio is locked or paused (then nothing plays, now or later).
// clang-format off
EM_JS(int, playSound, (const char* name, float volume), {
    var audio = Module.mirvaldexAudio;
    var key = UTF8ToString(name);
    if (audio.paused || !audio.context || audio.context.state !== "running" || audio.buffers[key] === null) {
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

// Starts the phrase of the clips named in the '\n'-separated lists once all of them are decoded; a
// later phrase or a stop drops it. 1 when it will be heard, 0 while audio is locked or paused.
// clang-format off
EM_JS(int, startWebPhrase, (const char* names, const char* paths, float volume), {
    var audio = Module.mirvaldexAudio;
    var phrase = audio.phrase;
    var id = ++phrase.id;
    phrase.sources.forEach(function(source) { source.stop(); });
    phrase.sources = [];
    phrase.end = 0;
    phrase.loading = false;
    if (audio.paused || !audio.context || audio.context.state !== "running") {
        return 0;
    }
    var files = UTF8ToString(names).split("\n");
    var places = UTF8ToString(paths).split("\n");
    var bytesOf = function(file, i) {
        if (!audio.clipBytes[file]) {
            audio.clipBytes[file] = FS.analyzePath(places[i]).exists
                ? Promise.resolve(FS.readFile(places[i]).slice().buffer)
                : fetch(file).then(function(response) {
                      if (!response.ok) {
                          throw new Error("HTTP " + response.status);
                      }
                      return response.arrayBuffer();
                  });
            audio.clipBytes[file].catch(function() { delete audio.clipBytes[file]; });
        }
        return audio.clipBytes[file].then(function(bytes) { return audio.context.decodeAudioData(bytes.slice(0)); });
    };
    // Where a clip's sound begins and ends: the decoder's silence at its ends stays out of the phrase.
    var sounding = function(buffer) {
        var first = buffer.length, end = 0;
        for (var c = 0; c < buffer.numberOfChannels; c++) {
            var data = buffer.getChannelData(c);
            var i = 0;
            while (i < data.length && Math.abs(data[i]) <= 0.001) {
                i++;
            }
            var j = data.length;
            while (j > i && Math.abs(data[j - 1]) <= 0.001) {
                j--;
            }
            first = Math.min(first, i);
            end = Math.max(end, j);
        }
        return {first : first / buffer.sampleRate, end : Math.max(first, end) / buffer.sampleRate};
    };
    phrase.loading = true;
    Promise.all(files.map(bytesOf))
        .then(function(buffers) {
            if (phrase.id !== id) {
                return;
            }
            phrase.loading = false;
            var gain = audio.context.createGain();
            gain.gain.value = volume;
            gain.connect(audio.context.destination);
            var at = audio.context.currentTime + 0.02;
            buffers.forEach(function(buffer) {
                var span = sounding(buffer);
                var source = audio.context.createBufferSource();
                source.buffer = buffer;
                source.connect(gain);
                source.start(at, span.first, span.end - span.first);
                at += span.end - span.first;
                phrase.sources.push(source);
            });
            phrase.end = at;
            audio.phrases = (audio.phrases || 0) + 1;
        })
        .catch(function(error) {
            if (phrase.id === id) {
                phrase.loading = false;
            }
            console.warn("mirvaldex: cannot speak " + files.join(" ") + ": " + error);
        });
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, stopWebPhrase, (), {
    var audio = Module.mirvaldexAudio;
    var phrase = audio.phrase;
    phrase.id++;
    phrase.sources.forEach(function(source) { source.stop(); });
    phrase.sources = [];
    phrase.end = 0;
    phrase.loading = false;
});
// clang-format on

// clang-format off
EM_JS(int, webPhrasePlaying, (), {
    var audio = Module.mirvaldexAudio;
    var phrase = audio.phrase;
    return phrase.loading || (audio.context && audio.context.currentTime < phrase.end) ? 1 : 0;
});
// clang-format on

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += joined.empty() ? line : "\n" + line;
    }
    return joined;
}

// clang-format off
EM_JS(void, pauseWebAudio, (int paused), {
    var audio = Module.mirvaldexAudio;
    audio.paused = paused !== 0;
    if (!audio.context) {
        return;
    }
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
    var audio = Module.mirvaldexAudio;
    if (audio) {
        audio.gestures.forEach(function(name) { document.removeEventListener(name, audio.unlock, true); });
        if (audio.context) {
            audio.context.close();
        }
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
    if (!Files::exists(path) && !web::laterResourcesPending()) {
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

bool startPhrase(const std::vector<std::string>& files, const std::vector<std::string>& paths, float volume) {
    return startWebPhrase(joinedLines(files).c_str(), joinedLines(paths).c_str(), volume) != 0;
}

void stopPhrase() {
    stopWebPhrase();
}

bool phrasePlaying() {
    return webPhrasePlaying() != 0;
}

}  // namespace mv::platform
