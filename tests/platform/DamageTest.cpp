#include "platform/render/Damage.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// A painter whose lists are set by hand: each square is two triangles of its own four corners.
struct Lists {
    Atlas atlas{nullptr, false};
    Painter painter{atlas, true};

    void squares(std::initializer_list<std::pair<float, float>> corners, uint8_t alpha = 255) {
        squares(std::vector<std::pair<float, float>>(corners), alpha);
    }
    void squares(const std::vector<std::pair<float, float>>& corners, uint8_t alpha = 255) {
        painter.vertices.clear();
        painter.indices.clear();
        painter.batches = {{nullptr, 0, 0}};
        for (const auto& [x, y] : corners) {
            const int first = static_cast<int>(painter.vertices.size());
            for (const auto& [dx, dy] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {0.f, 10.f}, {10.f, 10.f}})
                painter.vertices.push_back({x + dx, y + dy, 255, 255, 255, alpha, 0, 0});
            painter.indices.insert(painter.indices.end(),
                                   {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        }
    }
};

constexpr Damage::Box screen{0, 0, 200, 100};

TEST(DamageTest, FindsWhereTheDrawnListChanged) {
    Lists lists;
    Damage damage;
    lists.squares({{20, 20}, {150, 50}});
    EXPECT_EQ(damage.since(lists.painter, screen), std::vector{screen}) << "the first list is drawn whole";
    EXPECT_TRUE(damage.since(lists.painter, screen).empty()) << "an unchanged list draws nothing";

    lists.squares({{20, 20}, {152, 50}});
    EXPECT_EQ(damage.since(lists.painter, screen), (std::vector<Damage::Box>{{149, 49, 14, 12}}))
        << "a square moved: where it was and where it is, with a pixel for its edges";

    lists.squares({{20, 20}, {152, 50}}, 128);
    const auto faded = damage.since(lists.painter, screen);
    ASSERT_EQ(faded.size(), 2u) << "both squares changed colour, far apart";

    lists.squares({{20, 20}, {0, 0}, {152, 50}}, 128);
    EXPECT_EQ(damage.since(lists.painter, screen), (std::vector<Damage::Box>{{0, 0, 11, 11}}))
        << "a square that came between the two changes only where it is";
    lists.squares({{152, 50}, {20, 20}}, 128);
    const auto reordered = damage.since(lists.painter, screen);
    ASSERT_FALSE(reordered.empty()) << "squares gone and drawn in another order are drawn again";
    EXPECT_GE(reordered.size(), 2u);

    lists.squares({{195, 95}, {152, 50}, {0, 0}}, 128);
    for (const Damage::Box& box : damage.since(lists.painter, screen)) {
        EXPECT_LE(box.x + box.width, screen.width) << "nothing is drawn outside the screen";
        EXPECT_LE(box.y + box.height, screen.height);
    }

    damage.forget();
    EXPECT_EQ(damage.since(lists.painter, screen), std::vector{screen});
}

TEST(DamageTest, DrawsSmallChangesOnlyOnceTheyAddUpOrLinger) {
    Lists lists;
    Damage damage;
    lists.squares({{20, 20}, {150, 50}});
    damage.since(lists.painter, screen);

    lists.squares({{20.2f, 20}, {150, 50}});
    EXPECT_TRUE(damage.since(lists.painter, screen).empty()) << "a fifth of a pixel is not worth a frame";
    EXPECT_EQ(damage.drawnVertices()[0].x, 20) << "the square is still drawn where it was";

    lists.squares({{20.6f, 20}, {150, 50}});
    const auto moved = damage.since(lists.painter, screen);
    ASSERT_EQ(moved.size(), 1u) << "the moves added up to more than half a pixel";
    EXPECT_EQ(moved[0], (Damage::Box{19, 19, 13, 12}));
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(damage.drawnVertices()[corner].x, lists.painter.vertices[corner].x)
            << "all four corners of the square are drawn anew, not only the one that moved most";

    lists.squares({{20.8f, 20}, {150, 50}}, 254);
    for (int list = 0; list < Damage::patience; ++list)
        EXPECT_TRUE(damage.since(lists.painter, screen).empty()) << "a faint change waits, list " << list;
    EXPECT_EQ(damage.since(lists.painter, screen).size(), 2u) << "but is drawn once it has lingered";
    EXPECT_TRUE(damage.since(lists.painter, screen).empty()) << "and then the picture is exactly the list";
    EXPECT_EQ(damage.drawnVertices(), lists.painter.vertices);

    lists.painter.vertices[0].u += 1e-4f;
    EXPECT_TRUE(damage.since(lists.painter, screen).empty()) << "nor is a picture cut at an edge sliding a little";

    // A square placed again and again with what arithmetic leaves of a pixel, as the parts of a moving dialog are.
    damage.forget();
    lists.squares({{21, 20}, {150, 50}});
    damage.since(lists.painter, screen);
    for (int list = 0; list < 3 * Damage::patience; ++list) {
        const float noise = list % 2 == 0 ? 3e-5f : -2e-5f;
        lists.squares({{21 + noise, 20 - noise}, {150, 50}});
        lists.painter.vertices[0].u = noise / 10;
        EXPECT_TRUE(damage.since(lists.painter, screen).empty()) << "no change at all, however long, list " << list;
    }

    using Pace = Damage::Pace;
    lists.squares({{21.6f, 20}, {150, 50}});
    EXPECT_TRUE(damage.since(lists.painter, screen, Pace::Rest).empty()) << "at rest, under a pixel waits";
    EXPECT_EQ(damage.since(lists.painter, screen, Pace::Full).size(), 1u) << "at full pace it is drawn";
    lists.squares({{22.7f, 20}, {150, 50}});
    EXPECT_EQ(damage.since(lists.painter, screen, Pace::Rest).size(), 1u) << "a pixel and more is drawn at rest too";

    // Between two frames at rest, one square strides and the other breathes: only the stride is drawn, and the
    // breath with the next frame at rest.
    lists.squares({{30.7f, 20}, {151.5f, 50}});
    EXPECT_EQ(damage.since(lists.painter, screen, Pace::Stride), (std::vector<Damage::Box>{{21, 19, 21, 12}}))
        << "the square that went 8 pixels, where it was and where it is";
    EXPECT_EQ(damage.drawnVertices()[4].x, 150) << "the breathing square is drawn where it was";
    for (int list = 0; list < Damage::patience + 1; ++list)
        EXPECT_EQ(damage.since(lists.painter, screen, Pace::Stride), std::vector<Damage::Box>{})
            << "still waiting, however long, list " << list;
    EXPECT_EQ(damage.since(lists.painter, screen, Pace::Rest), (std::vector<Damage::Box>{{149, 49, 14, 12}}));

    lists.squares({{32.2f, 20}, {151.5f, 50}});
    EXPECT_TRUE(damage.since(lists.painter, screen, Pace::Shaded).empty()) << "under a shade, a pixel and a half waits";
    EXPECT_EQ(damage.since(lists.painter, screen, Pace::Rest).size(), 1u) << "where it is in the open, it is drawn";
}

TEST(DamageTest, ThePiecesOfAStretchedPictureMoveTogether) {
    Lists lists;
    Damage damage;
    // Three pieces side by side, as a picture stretched in the middle, grown around its centre by that much.
    const auto pieces = [&](float grown) {
        lists.squares({});
        for (const float left : {0.f, 10.f, 20.f}) {
            const int first = static_cast<int>(lists.painter.vertices.size());
            for (const auto& [x, y] : {std::pair{left, 0.f}, {left + 10, 0.f}, {left, 10.f}, {left + 10, 10.f}})
                lists.painter.vertices.push_back({50 + (x - 15) * grown, 50 + y, 255, 255, 255, 255, 0, 0});
            lists.painter.indices.insert(lists.painter.indices.end(),
                                         {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        }
    };
    pieces(1);
    damage.since(lists.painter, screen);
    // The outer edges move by more than half a pixel, the edges between the pieces by a fifth.
    pieces(1.04f);
    EXPECT_FALSE(damage.since(lists.painter, screen).empty());
    EXPECT_EQ(damage.drawnVertices(), lists.painter.vertices)
        << "the middle piece is drawn where the outer ones now meet it, leaving no seam between them";
}

// Shapes that only meet at a corner that stays where it was, such as a shade over the screen that darkens and a
// dialog's picture whose edges lie on the screen's, leave no seam between them: what the picture hides of the shade is
// not drawn again, nor the picture with it.
TEST(DamageTest, ACornerThatStaysWhereItWasTakesNothingOverFromTheShapesThatMeetThere) {
    const auto shadeAndPicture = [](uint8_t shade) {
        DrawList list;
        list.batches = {{nullptr, 0, 0}};
        for (const auto& [top, alpha] : {std::pair{0.f, shade}, std::pair{30.f, uint8_t{255}}}) {
            const int first = static_cast<int>(list.vertices.size());
            for (const auto& [x, y] : {std::pair{0.f, top}, {200.f, top}, {0.f, 100.f}, {200.f, 100.f}})
                list.vertices.push_back({x, y, 20, 20, 20, alpha, 0, 0});
            list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        }
        list.opaque.push_back({{{0, 30}, {200, 100}}, 4});
        return list;
    };
    Damage damage;
    damage.since(shadeAndPicture(100), screen);
    const std::vector<Damage::Box> darkened = damage.since(shadeAndPicture(120), screen);
    ASSERT_FALSE(darkened.empty());
    for (const Damage::Box& box : darkened) EXPECT_LE(box.y + box.height, 31) << "only the shade above the picture";
}

// A list of another shape, as when a spark comes or goes on a board, leaves what only breathes where it was drawn, as a
// list of the same shape does, unless it meets a shape drawn anew, such as the stretched piece beside it.
TEST(DamageTest, WhatBreathesWaitsWhileTheListChangesItsShape) {
    Lists lists;
    Damage damage;
    lists.squares({{20, 20}, {150, 50}});
    damage.since(lists.painter, screen);

    lists.squares({{20.2f, 20}, {150, 50}, {80, 80}});
    EXPECT_EQ(damage.since(lists.painter, screen), (std::vector<Damage::Box>{{79, 79, 12, 12}}))
        << "only the square that came is drawn";
    EXPECT_EQ(damage.drawnVertices()[0].x, 20) << "the breathing square is still drawn where it was";
    for (int list = 1; list < Damage::patience; ++list) {
        lists.squares(list % 2 == 0 ? std::vector<std::pair<float, float>>{{20.2f, 20}, {150, 50}, {80, 80}}
                                    : std::vector<std::pair<float, float>>{{20.2f, 20}, {150, 50}});
        for (const Damage::Box& box : damage.since(lists.painter, screen))
            EXPECT_GT(box.x, 70) << "the square that comes and goes, list " << list;
    }
    lists.squares({{20.2f, 20}, {150, 50}, {80, 80}});
    EXPECT_EQ(damage.since(lists.painter, screen).size(), 2u) << "once it has lingered, the breath is drawn too";
    EXPECT_EQ(damage.drawnVertices(), lists.painter.vertices);
    EXPECT_EQ(damage.since(lists.painter, screen, Damage::Pace::Exact), std::vector<Damage::Box>{});

    // Two pieces side by side that meet at their corners: the right one stretches by far more than the left moves.
    const auto pieces = [&](float shift, float stretch, bool withSpark) {
        lists.squares(withSpark ? std::vector<std::pair<float, float>>{{150, 50}}
                                : std::vector<std::pair<float, float>>{});
        for (const auto& [left, right] : {std::pair{0.f + shift, 10.f + shift}, {10.f + shift, 20.f + stretch}}) {
            const int first = static_cast<int>(lists.painter.vertices.size());
            for (const auto& [x, y] : {std::pair{left, 0.f}, {right, 0.f}, {left, 10.f}, {right, 10.f}})
                lists.painter.vertices.push_back({40 + x, 40 + y, 255, 255, 255, 255, 0, 0});
            lists.painter.indices.insert(lists.painter.indices.end(),
                                         {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        }
    };
    pieces(0, 0, false);
    damage.since(lists.painter, screen);
    pieces(0.2f, 5, true);
    EXPECT_FALSE(damage.since(lists.painter, screen).empty());
    for (size_t corner = 4; corner < lists.painter.vertices.size(); ++corner)
        EXPECT_EQ(damage.drawnVertices()[corner].x, lists.painter.vertices[corner].x)
            << "the piece that met the stretched one is drawn anew with it, leaving no seam, corner " << corner;
}

// The software renderer cuts a picture to whole texels of its page: a corner that samples its page across the edge of a
// texel draws otherwise there, however little it moved, such as where a picture sliding out at the canvas's edge is
// cut. Elsewhere so little is no change at all.
TEST(DamageTest, OnTheSoftwareRendererACornerThatSamplesAcrossATexelsEdgeChanges) {
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* const page =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2048, 1024);
    ASSERT_TRUE(page) << SDL_GetError();
    for (const bool wholeTexels : {false, true}) {
        Lists lists;
        Damage damage;
        damage.samplesWholeTexels(wholeTexels);
        const auto cutAt = [&](float u) {
            lists.squares({{20, 20}});
            lists.painter.batches.front().page = page;
            for (Painter::Vertex& corner : lists.painter.vertices) corner.u = corner.x > 25 ? u : 1.f / 2048;
        };
        cutAt(33.f / 2048);
        damage.since(lists.painter, screen);
        // A quarter of the least change noticed, from the edge of the 34th texel into the 33rd.
        cutAt(33.f / 2048 - Damage::leastNoticedSlide / 4);
        EXPECT_EQ(damage.since(lists.painter, screen, Damage::Pace::Exact).empty(), !wholeTexels)
            << (wholeTexels ? "cut to whole texels" : "sampled between texels");
    }
    SDL_DestroyTexture(page);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A block of many squares, such as a list's cells, that goes or comes between others changes only where it is, however
// long it is.
TEST(DamageTest, ABlockOfManyShapesThatGoesOrComesChangesOnlyWhereItIs) {
    Lists lists;
    Damage damage;
    constexpr Damage::Box tall{0, 0, 400, 400};
    const auto drawn = [&](bool withTheBlock) {
        std::vector<std::pair<float, float>> corners;
        for (int square = 0; square < 20; ++square) corners.emplace_back(20.f * square, 0.f);
        if (withTheBlock) {
            for (int square = 0; square < 300; ++square)
                corners.emplace_back(static_cast<float>(square % 20) * 15, 150 + static_cast<float>(square / 20) * 12);
        }
        for (int square = 0; square < 20; ++square) corners.emplace_back(20.f * square, 380.f);
        lists.squares(corners);
        return damage.since(lists.painter, tall);
    };
    drawn(true);
    for (const bool withTheBlock : {false, true}) {
        const std::vector<Damage::Box> boxes = drawn(withTheBlock);
        ASSERT_FALSE(boxes.empty()) << (withTheBlock ? "came" : "went");
        for (const Damage::Box& box : boxes) {
            EXPECT_GE(box.y, 149) << (withTheBlock ? "came" : "went") << ": the squares above are left as they are";
            EXPECT_LE(box.y + box.height, 331) << (withTheBlock ? "came" : "went") << ": and those below";
        }
    }
}

TEST(DamageTest, KeepsToAFewBoxes) {
    Lists lists;
    Damage damage;
    // Two rows of seven squares, each changed square a box apart from the others.
    const auto everySquare = [&](uint8_t alpha) {
        lists.squares({{0, 0},
                       {30, 0},
                       {60, 0},
                       {90, 0},
                       {120, 0},
                       {150, 0},
                       {180, 0},
                       {0, 50},
                       {30, 50},
                       {60, 50},
                       {90, 50},
                       {120, 50},
                       {150, 50},
                       {180, 50}},
                      alpha);
    };
    static_assert(Damage::mostBoxes < 14);
    everySquare(255);
    damage.since(lists.painter, screen);
    everySquare(10);
    const auto boxes = damage.since(lists.painter, screen);
    EXPECT_LE(boxes.size(), Damage::mostBoxes);
    const auto& corners = lists.painter.vertices;
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        const bool inABox = std::ranges::any_of(boxes, [&](const Damage::Box& box) {
            return corners[corner].x >= box.x && corners[corner].x <= box.x + box.width && corners[corner].y >= box.y &&
                   corners[corner].y <= box.y + box.height;
        });
        EXPECT_TRUE(inABox) << "every changed square is still inside a box: corner " << corner;
    }
}

TEST(DamageTest, AChangeThatReachesALittleIntoAnotherIsDrawnBesideIt) {
    std::vector<Damage::Box> boxes{{0, 0, 200, 30}};
    Damage::gather(boxes, {80, 25, 40, 60});
    int64_t drawn = 0;
    for (const Damage::Box& box : boxes) drawn += int64_t{box.width} * box.height;
    EXPECT_EQ(drawn, 200 * 30 + 40 * 55) << "not one box round both, and none drawn twice";
    const auto isIn = [&](int x, int y) {
        return std::ranges::count_if(boxes, [&](const Damage::Box& box) {
            return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
        });
    };
    EXPECT_EQ(isIn(100, 80), 1);
    EXPECT_EQ(isIn(100, 27), 1);
    EXPECT_EQ(isIn(10, 80), 0);

    std::vector<Damage::Box> near{{0, 0, 100, 30}};
    Damage::gather(near, {2, 2, 100, 30});
    EXPECT_EQ(near, (std::vector<Damage::Box>{{0, 0, 102, 32}})) << "two much alike are drawn as one";
}

// What an opaque shape drawn later hides is cut out of a box once it is an eighth of the box or more, as the counter
// and the awning in front of the loading screen's turning rays are; a smaller part leaves the box whole.
TEST(DamageTest, APartHiddenOfAnEighthOfABoxOrMoreIsCutOutOfIt) {
    const Damage::Box box{0, 0, 400, 300};
    for (const auto& [height, isCut] : {std::pair{60, true}, std::pair{30, false}}) {
        DrawList list;
        list.opaque.push_back({{{0, 100}, {400, 100.f + static_cast<float>(height)}}, 5});
        const Damage::Cut cut = Damage::cutAroundHidden(list, box);
        ASSERT_EQ(cut.hidden.has_value(), isCut) << height;
        if (isCut) {
            EXPECT_EQ(*cut.hidden, (Damage::Box{0, 100, 400, height}));
            EXPECT_EQ(cut.around.size(), 2u) << "above and below it";
        }
    }
}

// A row scrolled in a list: its glyph lies inside the row's own box, drawn again already, so it is drawn there as it
// is now, even where a shape drawn after it hides it, and nothing is left for later.
TEST(DamageTest, WhatLiesInsideABoxDrawnAgainIsDrawnAsItIsNow) {
    const auto rectangle = [](DrawList& list, float x, float y, float width, float height) {
        const int first = static_cast<int>(list.vertices.size());
        for (const auto& [dx, dy] : {std::pair{0.f, 0.f}, {width, 0.f}, {0.f, height}, {width, height}})
            list.vertices.push_back({x + dx, y + dy, 255, 255, 255, 255, 0, 0});
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    };
    const auto scrolled = [&](float by) {
        DrawList list;
        list.batches = {{nullptr, 0, 0}};
        rectangle(list, 20, 20 + by, 100, 40);
        rectangle(list, 30, 30 + by, 10, 10);
        rectangle(list, 25, 25, 20, 20);
        list.opaque.push_back({{{25, 25}, {45, 45}}, 8});
        return list;
    };
    Damage damage;
    damage.since(scrolled(0), screen);
    const DrawList moved = scrolled(3);
    EXPECT_EQ(damage.since(moved, screen), (std::vector<Damage::Box>{{19, 19, 102, 45}}))
        << "the row where it was and where it is";
    for (size_t corner = 4; corner < 8; ++corner)
        EXPECT_EQ(damage.drawnVertices()[corner].y, moved.vertices[corner].y) << "the hidden glyph is drawn as it is";
    EXPECT_TRUE(damage.since(moved, screen).empty()) << "nothing was left for later";
}

}  // namespace

#include <set>

#include "platform/render/KeptFrame.h"

// The driver keeps the last picture of every size ever drawn into, so a dialog's picture comes in few sizes, each
// holding what it is made for with at most a quarter to spare.
TEST(KeptFrameTest, ADialogsPictureIsMadeInOneOfAFewSizes) {
    std::set<int> sides;
    for (int pixels = 1; pixels <= 4000; ++pixels) {
        const int side = KeptFrame::sizeClass(pixels);
        ASSERT_GE(side, pixels);
        ASSERT_LE(side, pixels * 5 / 4 + 64);
        sides.insert(side);
    }
    EXPECT_LE(sides.size(), 20u);
}

#include <algorithm>

#include "platform/render/KeptFrameParts.h"

// What went stale in the picture kept shaded under a dialog is shaded anew in a few boxes, not one for each row of
// tiles: each costs the main thread as much as filling thousands of pixels, and a box that shades again some pixels
// that hold the shaded picture already draws them the same.
TEST(KeptFrameTest, StaleTilesThatLieCloseAreShadedAsOneBox) {
    using Rows = std::vector<std::vector<Damage::Box>>;
    constexpr int tile = 32;
    Rows besideTheDialog, underAColumn, farApart;
    for (int row = 0; row < 20; ++row) {
        // The tiles left and right of a dialog, all down the screen.
        besideTheDialog.push_back({{0, row * tile, 64, tile}, {672, row * tile, 48, tile}});
        // The parts of the tiles that a column of items breathing under the shade staled.
        underAColumn.push_back({{100, row * tile, 40, tile}, {148, row * tile, 8, tile}});
    }
    // Two items staled parts of neighbouring tiles of a row, and a third one far from them.
    const Rows neighbours = {{{40, 5, 20, 20}, {64, 5, 20, 22}, {300, 5, 20, 20}}};
    farApart.push_back({{0, 0, 10, 10}, {600, 0, 10, 10}});
    farApart.resize(30);
    farApart.back().push_back({0, 29 * tile, 10, 10});
    struct Case {
        std::string name;
        Rows rows;
        std::vector<Damage::Box> joined;
    };
    const std::vector<Case> cases = {
        {"the columns of whole tiles beside a dialog", besideTheDialog, {{0, 0, 64, 640}, {672, 0, 48, 640}}},
        {"parts of tiles down a column", underAColumn, {{100, 0, 56, 640}}},
        {"parts of neighbouring tiles", neighbours, {{40, 5, 44, 22}, {300, 5, 20, 20}}},
        {"small parts far apart", farApart, {{0, 0, 10, 10}, {600, 0, 10, 10}, {0, 29 * tile, 10, 10}}},
    };
    for (const auto& [name, rows, expected] : cases) {
        const std::vector<Damage::Box> joined = keptFrame::joinedClose(rows);
        EXPECT_EQ(joined, expected) << name;
        for (const std::vector<Damage::Box>& row : rows) {
            for (const Damage::Box& box : row) {
                EXPECT_TRUE(std::ranges::any_of(joined,
                                                [&](const Damage::Box& into) {
                                                    return into.x <= box.x && into.y <= box.y &&
                                                           box.x + box.width <= into.x + into.width &&
                                                           box.y + box.height <= into.y + into.height;
                                                }))
                    << name << ": every stale part is shaded";
            }
        }
    }
}

// Each piece that a box is drawn in costs the driver a draw for each batch that reaches it: a box is cut around what an
// opaque shape hides only where that part pays for the pieces around it, so that a change past a small opaque icon, or
// past a cell's middle that leaves thin strips beside it, is drawn in one piece, while a change over a panel's large
// middle still skips what lies under it.
TEST(KeptFrameTest, ABoxIsCutAroundWhatIsHiddenOnlyWhereThatPaysForThePieces) {
    struct Case {
        std::string name;
        Rect hidden;
        Damage::Box box;
        size_t pieces;
    };
    const std::vector<Case> cases = {
        {"an icon of 40 pixels square in a row", {{50, 10}, {90, 50}}, {0, 0, 300, 60}, 1},
        {"a cell's middle, leaving strips of 8 pixels and 1 beside it", {{8, 138}, {116, 168}}, {0, 0, 117, 206}, 1},
        {"a panel's middle under a change that covers it", {{20, 20}, {380, 580}}, {0, 0, 400, 600}, 5},
    };
    for (const auto& [name, hidden, box, pieces] : cases) {
        DrawList list;
        list.opaque.push_back({hidden, 4});
        const std::vector<Damage::Box> drawn = keptFrame::piecesOf(list, box, 3);
        EXPECT_EQ(drawn.size(), pieces) << name;
        int64_t area = 0;
        for (const Damage::Box& piece : drawn) area += int64_t{piece.width} * piece.height;
        EXPECT_EQ(area, int64_t{box.width} * box.height) << name << ": the pieces cover the box once";
    }
}

// The glyphs of a label that changed, or the parts of a row that the shapes over it left apart, are drawn again in one
// clip where the box round them holds little else; boxes far apart stay apart, and a join that would reach into another
// box is not made.
TEST(KeptFrameTest, ChangesThatLieCloseAreDrawnAgainInOneClip) {
    struct Case {
        std::string name;
        std::vector<Damage::Box> boxes, joined;
    };
    const std::vector<Case> cases = {
        {"three glyphs of a label", {{315, 185, 19, 21}, {338, 184, 32, 22}, {375, 184, 32, 22}}, {{315, 184, 92, 22}}},
        {"two rows far apart", {{0, 0, 300, 60}, {0, 200, 300, 60}}, {{0, 0, 300, 60}, {0, 200, 300, 60}}},
        {"a join that would reach into a third box",
         {{0, 0, 40, 40}, {60, 0, 40, 40}, {42, 10, 16, 400}},
         {{0, 0, 40, 40}, {60, 0, 40, 40}, {42, 10, 16, 400}}},
    };
    for (const auto& [name, boxes, joined] : cases) {
        std::vector<Damage::Box> drawn = boxes;
        keptFrame::joinNear(drawn);
        EXPECT_EQ(drawn, joined) << name;
    }
}
