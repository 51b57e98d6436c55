// The shipped sounds decode to short, gentle sounds that neither clip nor click.
#include <gtest/gtest.h>

#include <cmath>

#include "ResourceCheck.h"
#include "SdlLibraries.h"

namespace mv::content {
namespace {

double peakOf(const Pcm& pcm, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, pcm.samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
    }
    return peak / 32768.0;
}

double largestStep(const Pcm& pcm) {
    int step = 0;
    for (size_t i = 1; i < pcm.samples.size(); ++i) {
        step = std::max(step, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    }
    return step / 32768.0;
}

Pcm decode(const std::string& name) {
    std::string fault;
    auto pcm = decodeSound(resourceRoot() / name, fault);
    EXPECT_TRUE(pcm) << name << ": " << fault;
    return pcm.value_or(Pcm{44100, {}});
}

TEST(Sounds, AreShortAudibleUnclippedAndStartAndEndInSilence) {
    for (const char* name : {"sound/xylophone-e1.mp3", "sound/xylophone-g.mp3", "sound/xylophone-c2.mp3",
                             "sound/xylophone-sweep.mp3", "sound/wrong_message.mp3"}) {
        const Pcm pcm = decode(name);
        const size_t ms = pcm.rate / 1000;
        EXPECT_GE(pcm.seconds(), 0.5) << name;
        EXPECT_LE(pcm.seconds(), 2.0) << name;
        const double peak = peakOf(pcm, 0, pcm.samples.size());
        EXPECT_GT(peak, 0.2) << name << " is too quiet";
        EXPECT_LT(peak, 0.95) << name << " comes close to clipping";
        // A click is a step: a sound that starts or stops away from zero, or one sample far from the
        // next (a strike's 2 ms attack moves less than 0.25 between samples, a hard start 0.5 and more).
        EXPECT_LT(peakOf(pcm, 0, 1), 0.02) << name << " starts abruptly";
        EXPECT_LT(peakOf(pcm, pcm.samples.size() - 10 * ms, pcm.samples.size()), 0.01)
            << name << " is cut off";
        EXPECT_LT(largestStep(pcm), 0.3) << name << " clicks";
    }
}

TEST(Sounds, TryAgainIsSofterThanTheRewards) {
    const Pcm wrong = decode("sound/wrong_message.mp3");
    const Pcm sweep = decode("sound/xylophone-sweep.mp3");
    EXPECT_LT(peakOf(wrong, 0, wrong.samples.size()), 0.6 * peakOf(sweep, 0, sweep.samples.size()));
}

}  // namespace
}  // namespace mv::content
