// The art keeps the sizes, pivots and colours the game's code relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "ResourceCheck.h"
#include "SdlLibraries.h"
#include "engine/Math.h"
#include "engine/ui/GreyLook.h"

namespace mv::content {
namespace {

constexpr int kScale = 2;  // art is drawn at twice the design size

Image load(const std::string& name) {
    std::string fault;
    auto image = decodePng(resourceRoot() / name, fault);
    EXPECT_TRUE(image) << name << ": " << fault;
    return image.value_or(Image{});
}

// Alpha at a point given in design units from the image's top left.
int alphaAt(const Image& image, double x, double y) {
    const int px = std::clamp(static_cast<int>(x * kScale), 0, image.width - 1);
    const int py = std::clamp(static_cast<int>(y * kScale), 0, image.height - 1);
    return image.at(px, py).a;
}

struct Box {
    double left, top, right, bottom;  // design units, of the pixels at least half opaque
};

Box opaqueBox(const Image& image) {
    Box box{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a >= 128) {
                box = {std::min(box.left, x / 2.0), std::min(box.top, y / 2.0),
                       std::max(box.right, (x + 1) / 2.0), std::max(box.bottom, (y + 1) / 2.0)};
            }
        }
    }
    return box;
}

TEST(Images, AreDrawnAtTwiceTheirDesignSizeWithTransparency) {
    struct Size {
        const char* name;
        int width, height;
    };
    const std::vector<Size> sizes = {
        {"clock_bg", 420, 420},
        {"clock_stick", 4, 14},
        {"clock_spot", 12, 12},
        {"hour_arrow", 40, 130},
        {"minute_arrow", 22, 210},
        {"center_clock", 30, 30},
        {"d_clc_bg", 350, 135},
        {"d_0", 34, 60},
        {"d_5", 34, 60},
        {"d_9", 34, 60},
        {"d_column", 12, 50},
        {"btn_round", 52, 52},
        {"btn_round_press", 52, 52},
        {"cloud", 240, 100},
        {"lock", 62, 70},
        {"lvl_button", 80, 80},
        {"sstar", 30, 30},
        {"sstar_out", 30, 30},
        {"star", 76, 68},
        {"star_out", 76, 68},
        {"back", 80, 80},
        {"ok", 80, 80},
        {"replay", 80, 80},
        {"forward", 80, 80},
        {"cancel", 80, 80},
        {"speaker", 80, 80},
        {"voice_off", 80, 80},
        {"particle", 64, 64},
        {"particle_s", 12, 12},
        {"sun", 90, 90},
        {"moon", 80, 80},
        {"menu_play", 50, 50},
        {"menu_hour", 50, 50},
        {"menu_minute", 50, 50},
        {"menu_time", 50, 50},
        {"menu_journal", 50, 50},
    };
    for (const auto& s : sizes) {
        const Image image = load(std::string("img/") + s.name + ".png");
        EXPECT_EQ(image.width, kScale * s.width) << s.name;
        EXPECT_EQ(image.height, kScale * s.height) << s.name;
        const double right = s.width - 0.5, bottom = s.height - 0.5;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {right, 0.0}, {0.0, bottom}, {right, bottom}}) {
            EXPECT_LT(alphaAt(image, x, y), 128) << s.name << " should be transparent at " << x << ", " << y;
        }
    }
}

// Tinting multiplies, so what the game tints must be white: light shading, and at most a thin darker
// outline that the tint turns into a deeper shade.
TEST(Images, TintedImagesAreWhite) {
    for (const char* name : {"d_0", "d_1", "d_2", "d_3", "d_4", "d_5", "d_6", "d_7", "d_8", "d_9", "d_column",
                             "star", "sun", "particle", "particle_s"}) {
        const Image image = load(std::string("img/") + name + ".png");
        int opaque = 0, white = 0;
        for (int i = 0; i < image.width * image.height; ++i) {
            const uint8_t* p = &image.pixels[4 * static_cast<size_t>(i)];
            if (p[3] >= 128) {
                ++opaque;
                white += std::min({p[0], p[1], p[2]}) >= 215;
            }
        }
        ASSERT_GT(opaque, 0) << name;
        EXPECT_GE(static_cast<double>(white) / opaque, 0.7) << name << ": " << white << " of " << opaque;
    }
}

// The hands turn about the point 21 % of their height from the bottom: the hub sits there, the hand
// is symmetric about its vertical middle line, and the tip reaches the radius the face is drawn for: the
// minute hand's needle just inside the marks (170), the hour hand's point inside the hour numbers (135).
TEST(Images, HandsTurnAboutTheirAnchorAndReachTheirRadius) {
    struct Hand {
        const char* name;
        double tipLow, tipHigh;  // design units from the pivot
    };
    for (const Hand& hand : {Hand{"img/hour_arrow.png", 92, 110}, Hand{"img/minute_arrow.png", 158, 166}}) {
        const Image image = load(hand.name);
        const double width = image.width / 2.0, height = image.height / 2.0;
        const double pivotX = 0.5 * width, pivotY = (1 - 0.21) * height;
        EXPECT_GT(alphaAt(image, pivotX, pivotY), 200) << hand.name << ": no hub at the pivot";
        const Box box = opaqueBox(image);
        EXPECT_NEAR((box.left + box.right) / 2, pivotX, 0.5) << hand.name << " is off its middle line";
        EXPECT_GE(pivotY - box.top, hand.tipLow) << hand.name;
        EXPECT_LE(pivotY - box.top, hand.tipHigh) << hand.name;
        // Beyond the centre cap (radius 15) the tail stays short, so the hand reads one way only.
        EXPECT_LT(box.bottom - pivotY, 0.3 * (pivotY - box.top)) << hand.name;
    }
}

// The face is one disc about the centre that fills the circle the clock answers taps in (radius 205).
TEST(Images, ClockFaceFillsTheTapCircle) {
    const Image face = load("img/clock_bg.png");
    EXPECT_EQ(alphaAt(face, 210, 210), 255);
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double a = mv::degreesToRadians(degrees);
        EXPECT_EQ(alphaAt(face, 210 + 200 * std::sin(a), 210 - 200 * std::cos(a)), 255) << degrees;
        EXPECT_LT(alphaAt(face, 210 + 209.5 * std::sin(a), 210 - 209.5 * std::cos(a)), 128) << degrees;
    }
}

// Stars land on their outlines and spray sparks from (38, 34): both share the centre and the outline.
TEST(Images, BigStarAndItsOutlineShareOneCentredShape) {
    const Box star = opaqueBox(load("img/star.png"));
    const Box outline = opaqueBox(load("img/star_out.png"));
    EXPECT_NEAR((star.left + star.right) / 2, 38, 1.0);
    EXPECT_NEAR((star.top + star.bottom) / 2, 34, 1.0);
    EXPECT_NEAR(star.left, outline.left, 1.0);
    EXPECT_NEAR(star.top, outline.top, 1.0);
    EXPECT_NEAR(star.right, outline.right, 1.0);
    EXPECT_NEAR(star.bottom, outline.bottom, 1.0);
}

// An empty star place over leaves, sky or the night must not take their colour: its inside is opaque.
TEST(Images, EmptyStarPlacesAreOpaqueInside) {
    struct Place {
        const char* name;
        double x, y;  // design units, the middle of the star's body
    };
    for (const Place& place : {Place{"img/star_out.png", 38, 36}, Place{"img/sstar_out.png", 15, 16}}) {
        const Image image = load(place.name);
        for (double dx : {-4.0, 0.0, 4.0}) {
            EXPECT_EQ(alphaAt(image, place.x + dx, place.y), 255) << place.name << " at " << place.x + dx;
        }
    }
}

// A sample of an image's colour at a point given in design units, as one brightness 0..255.
double brightnessAt(const Image& image, double x, double y) {
    const Color4B p = image.at(static_cast<int>(x * kScale), static_cast<int>(y * kScale));
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
}

// The three block pictures tell their blocks apart by which hand is bright: on the cream face, a bright
// hand stands out at least twice as far as a faint one, which still shows; so it stays in the grey copy
// that a locked cloud shows.
TEST(Images, BlockPicturesShowTheirBlocksHandBright) {
    struct Picture {
        const char* name;
        bool hourBright, minuteBright;
    };
    // Away from the centre cap and from the other hand; the face below the centre.
    constexpr double kHourX = 20.9, kHourY = 21.1, kMinuteX = 33.3, kMinuteY = 19.2, kFaceX = 25, kFaceY = 33;
    for (const Picture& p :
         {Picture{"img/menu_hour.png", true, false}, Picture{"img/menu_minute.png", false, true},
          Picture{"img/menu_time.png", true, true}}) {
        const Image colour = load(p.name);
        for (const bool grey : {false, true}) {
            const Image image = grey ? greyImage(colour) : colour;
            const double face = brightnessAt(image, kFaceX, kFaceY);
            const double hour = std::abs(brightnessAt(image, kHourX, kHourY) - face);
            const double minute = std::abs(brightnessAt(image, kMinuteX, kMinuteY) - face);
            const double bright = p.hourBright ? hour : minute, other = p.hourBright ? minute : hour;
            SCOPED_TRACE(std::string(p.name) + (grey ? " grey" : " colour") + ": hour " +
                         std::to_string(hour) + ", minute " + std::to_string(minute));
            if (p.hourBright && p.minuteBright) {
                EXPECT_GT(std::min(hour, minute), grey ? 30.0 : 80.0);
            } else {
                EXPECT_GE(bright, 2.0 * other);
                EXPECT_GT(other, grey ? 8.0 : 20.0) << "the faint hand is gone";
            }
        }
    }
}

// A locked block's picture turns grey with its cloud: the grey copy of every menu picture still stands
// apart from the grey cloud (its rim, hands, outlines and stars), not only from the sky.
TEST(Images, MenuPicturesStandOutOnTheirGreyCloud) {
    const double cloud = greyColor(kWhite3B).r;
    for (const char* name : {"img/menu_play.png", "img/menu_hour.png", "img/menu_minute.png",
                             "img/menu_time.png", "img/menu_journal.png"}) {
        const Image grey = greyImage(load(name));
        int opaque = 0, apart = 0;
        for (int y = 0; y < grey.height; ++y) {
            for (int x = 0; x < grey.width; ++x) {
                const Color4B p = grey.at(x, y);
                if (p.a >= 128) {
                    ++opaque;
                    apart += std::abs(p.r - cloud) >= 20 ? 1 : 0;
                }
            }
        }
        ASSERT_GT(opaque, 0) << name;
        EXPECT_GE(static_cast<double>(apart) / opaque, 0.5) << name << ": " << apart << " of " << opaque;
    }
}

}  // namespace
}  // namespace mv::content
