// Each exercise at rest, free play, a won and a lost ending, and a lost level showing its right answer,
// rendered for real with the shipped artwork. The pictures go to MIRVALDEX_SCREENSHOT_DIR (else the test
// temp folder) for the README.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LessonFixture.h"
#include "engine/Random.h"
#include "state/DataHolder.h"
#include "support/ReadmePicture.h"

namespace lessontest {
namespace {

struct Shot {
    std::string file;
    LevelType type;
    int wrongAnswers;  // before the end: 3 loses the level
    bool winAtTheEnd;
    std::uint32_t seed;  // a different set of times for each picture
    // Taken this long after the last wrong answer, while the lost level shows the right one; 0 once the
    // ending has come.
    float showingFor = 0.0f;
};

// The picture's name without "lesson-" and ".png", "-" made "_": "pick_analog", a test name too.
void PrintTo(const Shot& shot, std::ostream* out) {
    std::string name = shot.file.substr(7, shot.file.size() - 11);
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    *out << name;
}

class ScreenshotTest : public LessonTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(ScreenshotTest, RendersTheLesson) {
    const Shot& shot = GetParam();
    // Only the picture is drawn: the frames before it cost most of the test's time.
    startDriver(800, mv::RendererKind::Gles, false);
    mv::Random::seed(shot.seed);
    // A grown tree on the horizon, as a child who has played a while sees it.
    store().setTreeAge(900);
    start(shot.type == LevelType::FreePlay ? nullptr : levelOfType(shot.type));
    driver_->advance(kSettled);
    for (int i = 0; i < shot.wrongAnswers; ++i) {
        if (i + 1 == shot.wrongAnswers && shot.showingFor > 0.0f) {
            answerWrongNow();
            driver_->advance(shot.showingFor);
            break;
        }
        answerWrong();
    }
    if (shot.winAtTheEnd) {
        answerRight();
    }
    if ((shot.wrongAnswers > 0 || shot.winAtTheEnd) && shot.showingFor == 0.0f) {
        // The stars have landed, the last sparks are fading and the ending row has arrived.
        driver_->advance(3.5f);
    }
    mv::Image image = driver_->screenshot();
    ASSERT_EQ(image.width, 480);
    ASSERT_EQ(image.height, 800);
    // The opaque black layer must be hidden by the sky at the top of the screen.
    mv::Color4B sky = image.at(240, 5);
    EXPECT_GT(sky.r + sky.g + sky.b, 60) << "the top of the screen is black";
    std::string path = readmetest::picturePath(shot.file);
    ASSERT_TRUE(image.savePng(path)) << path;
    std::printf("screenshot: %s\n", path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, ScreenshotTest,
    ::testing::Values(Shot{"lesson-pick-analog.png", LevelType::TimePickAnalog, 0, false, 11},
                      Shot{"lesson-pick-digital.png", LevelType::TimePickDigital, 0, false, 12},
                      Shot{"lesson-set-analog.png", LevelType::TimeSetAnalog, 0, false, 13},
                      Shot{"lesson-set-digital.png", LevelType::TimeSetDigital, 0, false, 14},
                      Shot{"lesson-free-play.png", LevelType::FreePlay, 0, false, 15},
                      Shot{"lesson-won.png", LevelType::HourPickAnalog, 0, true, 16},
                      Shot{"lesson-lost.png", LevelType::MinuteSetAnalog, 3, false, 17},
                      // The hands have turned to the right time and glow; the ending row is still to come.
                      Shot{"lesson-lost-answer.png", LevelType::TimeSetAnalog, 3, false, 18, 2.65f}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace lessontest
