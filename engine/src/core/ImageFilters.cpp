// Outline growth and area-averaging reduction of RGBA images.
#include "ImageFilters.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

struct DiscTap {
    int dx;
    int dy;
    float weight;
};

// The offsets within reach of the outline, each weighted by how far its edge fades.
std::vector<DiscTap> discTaps(float radius, float feather) {
    std::vector<DiscTap> taps;
    float reach = radius + feather;
    int extent = static_cast<int>(std::ceil(reach));
    for (int dy = -extent; dy <= extent; ++dy) {
        for (int dx = -extent; dx <= extent; ++dx) {
            float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            float weight = feather > 0.0f ? std::clamp((reach - distance) / feather, 0.0f, 1.0f)
                                          : (distance <= radius ? 1.0f : 0.0f);
            if (weight > 0.0f) {
                taps.push_back({dx, dy, weight});
            }
        }
    }
    return taps;
}

float coverageAt(const Image& image, int x, int y) {
    return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// A fully covered pixel among fully covered neighbours grows nothing they do not: whatever it reaches,
// a neighbour nearer to it reaches as strongly.
bool isInterior(const Image& image, int x, int y) {
    if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1) {
        return false;
    }
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (coverageAt(image, x + dx, y + dy) < 255.0f) {
                return false;
            }
        }
    }
    return true;
}

// Source span [first, first + count) of each target pixel along one axis, with the share each source
// pixel gives it; the shares of one target pixel add up to one.
struct Span {
    int first = 0;
    std::vector<float> shares;
};

std::vector<Span> spans(int source, int target) {
    std::vector<Span> result(static_cast<std::size_t>(target));
    double step = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        double begin = i * step;
        double end = (i + 1) * step;
        Span& span = result[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(begin);
        for (int s = span.first; s < source && s < end; ++s) {
            double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            span.shares.push_back(static_cast<float>(covered / step));
        }
    }
    return result;
}

}  // namespace

Image softOutline(const Image& coverage, float radius, float feather, int margin) {
    Image result;
    result.width = coverage.width + 2 * margin;
    result.height = coverage.height + 2 * margin;
    std::vector<float> alpha(static_cast<std::size_t>(result.width) * result.height, 0.0f);
    std::vector<DiscTap> taps = discTaps(radius, feather);
    // Each pixel stamps its disc; only the glyphs' edges need to (see isInterior), which keeps a title's
    // outline to a few milliseconds.
    for (int sy = 0; sy < coverage.height; ++sy) {
        for (int sx = 0; sx < coverage.width; ++sx) {
            float source = coverageAt(coverage, sx, sy);
            std::size_t own = static_cast<std::size_t>(sy + margin) * result.width + sx + margin;
            if (source == 0.0f || isInterior(coverage, sx, sy)) {
                alpha[own] = std::max(alpha[own], source);
                continue;
            }
            for (const DiscTap& tap : taps) {
                int tx = sx + margin + tap.dx;
                int ty = sy + margin + tap.dy;
                if (tx < 0 || ty < 0 || tx >= result.width || ty >= result.height) {
                    continue;
                }
                float& target = alpha[static_cast<std::size_t>(ty) * result.width + tx];
                target = std::max(target, source * tap.weight);
            }
        }
    }
    result.pixels.assign(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        result.pixels[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha[i]));
    }
    return result;
}

void strengthenCoverage(Image& image, float gamma) {
    std::uint8_t table[256];
    for (int a = 0; a < 256; ++a) {
        table[a] = static_cast<std::uint8_t>(std::lround(255.0 * std::pow(a / 255.0, 1.0 / gamma)));
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = table[image.pixels[i]];
    }
}

Image areaDownscaled(const Image& image, int width, int height) {
    std::vector<Span> columns = spans(image.width, width);
    std::vector<Span> rows = spans(image.height, height);
    // Rows first into floats, then columns, so each source pixel is read once per pass.
    std::vector<float> narrowed(static_cast<std::size_t>(width) * image.height * 4, 0.0f);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Span& span = columns[static_cast<std::size_t>(x)];
            float* out = &narrowed[(static_cast<std::size_t>(y) * width + x) * 4];
            for (std::size_t k = 0; k < span.shares.size(); ++k) {
                const std::uint8_t* in =
                    &image.pixels[(static_cast<std::size_t>(y) * image.width + span.first + k) * 4];
                for (int c = 0; c < 4; ++c) {
                    out[c] += in[c] * span.shares[k];
                }
            }
        }
    }
    Image result{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (std::size_t k = 0; k < span.shares.size(); ++k) {
                const float* in = &narrowed[((span.first + k) * width + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    sum[c] += in[c] * span.shares[k];
                }
            }
            std::uint8_t* out = &result.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
            }
        }
    }
    return result;
}

}  // namespace mv
