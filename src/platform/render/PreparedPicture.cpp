#include <cstring>

#include "platform/render/PainterParts.h"

namespace painting {

namespace {

// Clear pixels do not count toward the colour, so that edges keep theirs.
Bitmap halved(const Bitmap& bitmap) {
    Bitmap half((bitmap.width + 1) / 2, (bitmap.height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        const uint8_t* const upper = bitmap.pixel(0, 2 * y);
        const uint8_t* const lower = bitmap.pixel(0, std::min(2 * y + 1, bitmap.height - 1));
        uint8_t* out = half.pixel(0, y);
        for (int x = 0; x < half.width; ++x, out += 4) {
            const int left = 8 * x;
            const int right = 2 * x + 1 < bitmap.width ? left + 4 : left;
            const uint8_t *a = upper + left, *b = upper + right, *c = lower + left, *d = lower + right;
            const int cover = a[3] + b[3] + c[3] + d[3];
            for (int i = 0; i < 3 && cover > 0; ++i)
                out[i] = static_cast<uint8_t>((a[i] * a[3] + b[i] * b[3] + c[i] * c[3] + d[i] * d[3]) / cover);
            out[3] = static_cast<uint8_t>(cover / 4);
        }
    }
    return half;
}

// Gives each clear pixel the colour of a visible neighbour: smoothing would otherwise draw a dark fringe. A pixel can
// take a colour only from the rows beside it, so only the stretch of each row beside visible pixels is looked at,
// which in a cut-out picture, mostly clear, is a small part.
void bleedColors(Bitmap& bitmap) {
    const int width = bitmap.width;
    const int height = bitmap.height;
    const std::ptrdiff_t row = std::ptrdiff_t{4} * width;
    uint8_t* const first = bitmap.bytes.data();
    const std::ptrdiff_t size = std::ssize(bitmap.bytes);
    const std::ptrdiff_t neighbours[] = {-4, 4, -row, row, -row - 4, -row + 4, row - 4, row + 4};
    const auto bleed = [&](std::ptrdiff_t at) {
        if (first[at + 3] != 0) return;
        for (const std::ptrdiff_t step : neighbours) {
            if (at + step < 0 || at + step >= size || first[at + step + 3] == 0) continue;
            std::memcpy(first + at, first + at + step, 3);
            return;
        }
    };
    // The first and last visible pixel of each row; none for a clear row.
    std::vector<std::pair<int, int>> visible(static_cast<size_t>(height), {width, -1});
    for (int y = 0; y < height; ++y) {
        const uint8_t* const line = first + y * row;
        int left = 0;
        while (left < width && line[4 * left + 3] == 0) ++left;
        if (left == width) continue;
        int right = width - 1;
        while (line[4 * right + 3] == 0) --right;
        visible[static_cast<size_t>(y)] = {left, right};
    }
    for (int y = 0; y < height; ++y) {
        const std::ptrdiff_t start = y * row;
        // The pixels at either end reach round to the rows before and after.
        bleed(start);
        if (width > 1) bleed(start + row - 4);
        int left = width;
        int right = -1;
        for (int near = std::max(y - 1, 0); near <= std::min(y + 1, height - 1); ++near) {
            left = std::min(left, visible[static_cast<size_t>(near)].first);
            right = std::max(right, visible[static_cast<size_t>(near)].second);
        }
        for (int x = std::max(left - 1, 1); x <= std::min(right + 1, width - 2); ++x) bleed(start + 4 * x);
    }
}

void turnGray(Bitmap& bitmap, Gray gray) {
    for (uint8_t* pixel = bitmap.bytes.data(); pixel != bitmap.bytes.data() + bitmap.bytes.size(); pixel += 4) {
        const auto channel = [pixel](int i) { return static_cast<float>(pixel[i]) / 255; };
        const Color color = Painter::grayed({channel(0), channel(1), channel(2)}, gray);
        pixel[0] = toByte(color.r), pixel[1] = toByte(color.g), pixel[2] = toByte(color.b);
    }
}

// Pictures this large or larger, such as glows and rays, are often clear in good part, which costs the rasteriser as
// much as the rest.
constexpr int leastCoveredPixels = 192 * 192;
constexpr int cellsAcross = 16;
// Where its clear parts lie between thin shapes, such as the spokes of rays, finer cells follow them closely enough to
// leave out a good part more of it; elsewhere they would only split it into more pieces.
constexpr int fineCellsAcross = 48;
constexpr double leastFineSaving = 0.2;

// A solid part smaller than this each way hides too little to be worth cutting around.
constexpr int leastSolidSide = 12;

// The largest upright rectangle of wholly opaque pixels, each row's runs stacked as bars of a histogram, less a pixel
// all round: smoothing there reaches into the pixels beside it. A rectangle whose foot stands on a row is looked for
// only where some bar ends there: where every bar goes on into the row below, each such rectangle would grow by going
// on too, so the largest lies lower down. Most rows of an opaque picture are passed so, and every row of one without a
// wholly opaque pixel, such as a glow.
std::optional<Rect> solidPartOf(const Bitmap& bitmap) {
    const int width = bitmap.width, height = bitmap.height;
    if (width < leastSolidSide + 2 || height < leastSolidSide + 2) return std::nullopt;
    const auto isOpaque = [&](int x, int y) { return bitmap.pixel(x, y)[3] == 255; };
    // For each column, how many opaque pixels stand in a row down to the row being looked at.
    std::vector<int> standing(static_cast<size_t>(width) + 1, 0);
    std::vector<int> rising;
    int64_t bestArea = 0;
    int bestLeft = 0, bestTop = 0, bestRight = 0, bestBottom = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* pixel = bitmap.pixel(0, y);
        for (int x = 0; x < width; ++x, pixel += 4)
            standing[static_cast<size_t>(x)] = pixel[3] == 255 ? standing[static_cast<size_t>(x)] + 1 : 0;
        bool anEndOfABar = y + 1 == height;
        for (int x = 0; x < width && !anEndOfABar; ++x)
            anEndOfABar = standing[static_cast<size_t>(x)] > 0 && !isOpaque(x, y + 1);
        if (!anEndOfABar) continue;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            const int here = standing[static_cast<size_t>(x)];
            while (!rising.empty() && standing[static_cast<size_t>(rising.back())] >= here) {
                const int tall = standing[static_cast<size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const int64_t area = int64_t{tall} * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    bestLeft = left, bestRight = x, bestTop = y + 1 - tall, bestBottom = y + 1;
                }
            }
            rising.push_back(x);
        }
    }
    if (bestRight - bestLeft < leastSolidSide + 2 || bestBottom - bestTop < leastSolidSide + 2) return std::nullopt;
    const auto across = static_cast<float>(width), down = static_cast<float>(height);
    return Rect{{static_cast<float>(bestLeft + 1) / across, static_cast<float>(bestTop + 1) / down},
                {static_cast<float>(bestRight - 1) / across, static_cast<float>(bestBottom - 1) / down}};
}

std::optional<Atlas::Coverage> cellsOf(const Bitmap& bitmap, int across) {
    Atlas::Coverage coverage{across, across, std::vector<uint8_t>(static_cast<size_t>(across) * across, 0)};
    int clear = 0;
    for (int row = 0; row < coverage.down; ++row) {
        // With the pixels beyond each side that smoothing may reach.
        const int top = std::max(row * bitmap.height / coverage.down - 2, 0);
        const int bottom = std::min((row + 1) * bitmap.height / coverage.down + 2, bitmap.height);
        for (int column = 0; column < coverage.across; ++column) {
            const int left = std::max(column * bitmap.width / coverage.across - 2, 0);
            const int right = std::min((column + 1) * bitmap.width / coverage.across + 2, bitmap.width);
            bool visible = false;
            for (int y = top; y < bottom && !visible; ++y) {
                for (int x = left; x < right && !visible; ++x) visible = bitmap.pixel(x, y)[3] != 0;
            }
            coverage.visible[static_cast<size_t>(row * coverage.across + column)] = visible;
            clear += !visible;
        }
    }
    if (clear == 0) return std::nullopt;
    return coverage;
}

// The share of the picture that its visible cells cover.
double visibleShare(const Atlas::Coverage& coverage) {
    return static_cast<double>(std::ranges::count(coverage.visible, 1)) / static_cast<double>(coverage.visible.size());
}

std::optional<Atlas::Coverage> cellsOf(const Bitmap& bitmap) {
    if (bitmap.width * bitmap.height < leastCoveredPixels) return std::nullopt;
    std::optional<Atlas::Coverage> coverage = cellsOf(bitmap, cellsAcross);
    if (!coverage) return coverage;
    std::optional<Atlas::Coverage> fine = cellsOf(bitmap, fineCellsAcross);
    if (fine && visibleShare(*fine) < (1 - leastFineSaving) * visibleShare(*coverage)) return fine;
    return coverage;
}

std::optional<Atlas::Coverage> coverageOf(const Bitmap& bitmap) {
    std::optional<Atlas::Coverage> coverage = cellsOf(bitmap);
    const std::optional<Rect> solid = solidPartOf(bitmap);
    if (!solid) return coverage;
    if (!coverage) coverage.emplace();
    coverage->solid = solid;
    return coverage;
}

}  // namespace

Painter::Prepared prepare(const Texture& texture, int halvings, Gray gray, bool rimmed) {
    Bitmap bitmap = texture.copyOfPixels();
    for (int i = 0; i < halvings; ++i) bitmap = halved(bitmap);
    if (gray != Gray::None) turnGray(bitmap, gray);
    bleedColors(bitmap);
    std::optional<Atlas::Coverage> coverage = coverageOf(bitmap);
    rimmed &= !bitmap.bytes.empty();
    if (rimmed) bitmap = Atlas::withRim(bitmap);
    return {std::move(bitmap), std::move(coverage), rimmed};
}

}  // namespace painting
