#include "platform/render/ImmediateGui.h"

#include <imgui.h>

#include <deque>
#include <future>
#include <set>

#include "platform/core/FrameTime.h"
#include "platform/core/Strings.h"
#include "platform/render/Atlas.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureWorkers.h"
#include "platform/scene/Input.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Viewport.h"

namespace {

// Atlas keys of the GUI's glyph picture, one for each time it is made anew. Painter keys never reach this high.
constexpr uint64_t atlasKeyBase = 0x3fff'ffff'0000'0000;
constexpr float buttonRounding = 8;
constexpr float shortestStep = 1e-4f;
constexpr Color buttonColor{0.16f, 0.10f, 0.07f, 0.82f};
constexpr Color hoveredColor{0.30f, 0.19f, 0.12f, 0.86f};
constexpr Color heldColor{0.46f, 0.29f, 0.15f, 0.92f};
constexpr Color edgeColor{1, 1, 1, 0.45f};
// Solid, so that what lies under a list is not drawn.
constexpr Color listColor{0.10f, 0.07f, 0.05f, 1};
// The largest code that the library's glyph ranges hold.
constexpr char32_t lastRangedCode = 0xFFFF;

ImU32 packed(const Color& color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

ImVec2 im(Vec2 point) {
    return {point.x, point.y};
}

// Whether the text holds only characters that every font made holds, as most of the log does: it need not be decoded.
bool isPrintableAscii(std::string_view text) {
    constexpr unsigned char lastPrintable = 0x7e;
    return std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) <= lastPrintable; });
}

struct PointerChange {
    Vec2 pixel;
    bool down;
};

// The GUI's fonts, each size a font of its own, all on one glyph picture.
struct GuiFonts {
    GuiFonts() : atlas(IM_NEW(ImFontAtlas)) {}
    ~GuiFonts() { IM_DELETE(atlas); }
    GuiFonts(const GuiFonts&) = delete;
    GuiFonts& operator=(const GuiFonts&) = delete;

    ImFontAtlas* atlas;
    // The characters that it holds, which the atlas reads from here, and those beyond the printable ASCII ones.
    ImVector<ImWchar> ranges;
    std::set<char32_t> glyphs;
    std::vector<std::pair<int, ImFont*>> bySize;
    Bitmap picture;
};

// Draws the glyphs of those sizes: the library's default ones and those given. Runs on a picture thread, while the
// main thread leaves the library alone, as whatever the library allocates it counts in its context.
std::unique_ptr<GuiFonts> makeFonts(std::string& fontBytes, const std::vector<int>& sizes,
                                    const std::vector<char32_t>& glyphs) {
    auto made = std::make_unique<GuiFonts>();
    ImFontAtlas& atlas = *made->atlas;
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesDefault());
    for (const char32_t code : glyphs) builder.AddChar(static_cast<ImWchar>(code));
    builder.BuildRanges(&made->ranges);
    made->glyphs.insert(glyphs.begin(), glyphs.end());
    for (const int size : sizes) {
        ImFontConfig config;
        config.OversampleH = config.OversampleV = 1;
        config.PixelSnapH = true;
        // A font that the atlas is told it does not own is copied for each size, several megabytes of it each
        // time, so it is given as the atlas's and reads the bytes in place; once added it is marked as not the
        // atlas's after all, so that the atlas leaves the bytes to the GUI, which outlives it.
        ImFont* font = fontBytes.empty()
                           ? atlas.AddFontDefault(&config)
                           : atlas.AddFontFromMemoryTTF(fontBytes.data(), static_cast<int>(fontBytes.size()),
                                                        static_cast<float>(size), &config, made->ranges.Data);
        if (!fontBytes.empty()) atlas.ConfigData.back().FontDataOwnedByAtlas = false;
        made->bySize.emplace_back(size, font);
    }
    if (made->bySize.empty()) atlas.AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    made->picture = Bitmap(width, height);
    std::copy_n(pixels, made->picture.bytes.size(), made->picture.bytes.begin());
    atlas.ClearTexData();
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
    return made;
}

class Gui final : public InputOverlay {
public:
    Gui() {
        IMGUI_CHECKVERSION();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        ownAtlas = io.Fonts;
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImGuiStyle& style = ImGui::GetStyle();
        style.WindowPadding = style.FramePadding = {0, 0};
        style.WindowBorderSize = 0;
        style.ScrollbarSize = 18;
        if (auto font = Resources::bytes("Fonts/Fallback", ".ttc")) fontBytes = std::move(*font);
        Input::setOverlay(this);
    }
    ~Gui() {
        Input::setOverlay(nullptr);
        // The library is left alone while the glyphs are drawn, and the context goes with the atlas that it made.
        if (making.valid()) making.wait();
        ImGui::GetIO().Fonts = ownAtlas;
        ImGui::DestroyContext(context);
    }

    bool takesPress(Vec2 point) override {
        const Vec2 pixel = toPixels(point);
        return std::ranges::any_of(shownBoxes, [&](const Rect& box) { return box.contains(pixel); });
    }

    void pointer(Vec2 point, bool down) override {
        const Vec2 pixel = toPixels(point);
        if (!changes.empty() && changes.back().down == down) changes.pop_back();
        changes.push_back({pixel, down});
    }

    bool takesWheel(Vec2 point, float notches) override {
        const Vec2 pixel = toPixels(point);
        if (!std::ranges::any_of(shownLists, [&](const Rect& box) { return box.contains(pixel); })) return false;
        changes.push_back({pixel, ImGui::GetIO().MouseDown[0]});
        wheel += notches;
        return true;
    }

    // Starts the frame on the first control issued in it, unless the glyphs are still being drawn: until they are, the
    // controls answer nothing and what was shown last stays. Returns whether the frame is open.
    bool ensureFrame() {
        issued = true;
        if (isFrameOpen) return true;
        if (skipped) return false;
        if (making.valid() && making.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            finished = making.get();
        if (finished) useFonts(std::move(finished));
        skipped = making.valid() || !fonts;
        if (skipped) return false;
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = im(Viewport::size());
        io.DeltaTime = std::max(FrameTime::unscaledDelta(), shortestStep);
        takeOnePointerChange(io);
        io.MouseWheel = std::exchange(wheel, 0.f);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(io.DisplaySize);
        constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                           ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse;
        ImGui::Begin("##developer", nullptr, flags);
        isFrameOpen = true;
        nextId = 0;
        tint = Color{};
        return true;
    }

    void finishFrame() {
        waited = std::exchange(skipped, false) || std::exchange(lacking, false);
        if (!std::exchange(issued, false)) {
            if (!vertices.empty() || !shownBoxes.empty()) Scene::touch();
            vertices.clear();
            indices.clear();
            shownBoxes.clear();
            shownLists.clear();
        } else if (isFrameOpen) {
            ImGui::End();
            ImGui::Render();
            isFrameOpen = false;
            shownBoxes = std::exchange(boxes, {});
            shownLists = std::exchange(lists, {});
            keepDrawList();
        }
        drawWantedFonts();
    }

    // Asks for the missing glyphs and size, for the next frames.
    void want(std::string_view text, std::optional<float> pixelSize) {
        if (pixelSize) {
            const int size = std::max(static_cast<int>(std::lround(*pixelSize)), 1);
            if (sizes.insert(size).second) fontsWanted = true;
        }
        if (isPrintableAscii(text)) return;
        for (const char32_t code : strings::decodeUtf8(text)) {
            if (code > 0x7e && code <= lastRangedCode && glyphs.insert(code).second) fontsWanted = true;
        }
    }

    // Whether the glyphs in use lack a character of the text, which the library would draw as its stand-in, a question
    // mark. Such a text is left out, and the frame is not complete, until the glyphs asked for come.
    bool lacksGlyphs(std::string_view text) {
        if (isPrintableAscii(text)) return false;
        for (const char32_t code : strings::decodeUtf8(text)) {
            if (code > 0x7e && code <= lastRangedCode && !fonts->glyphs.contains(code)) return lacking = true;
        }
        return false;
    }

    // The font nearest that size.
    ImFont* fontNear(float pixelSize) const {
        const int size = std::max(static_cast<int>(std::lround(pixelSize)), 1);
        ImFont* best = nullptr;
        int bestDistance = 0;
        for (const auto& [made, font] : fonts->bySize) {
            const int distance = std::abs(made - size);
            if (!best || distance < bestDistance) best = font, bestDistance = distance;
        }
        return best ? best : ImGui::GetFont();
    }

    void drawWantedFonts() {
        if (fontsWanted && !making.valid() && !finished) makeFontsAhead();
    }

    // Waits until the glyphs asked for are drawn.
    void awaitFonts() {
        if (making.valid()) making.wait();
    }

    // The fonts that the threads have finished go onto the pages under the key that the next frame draws them by.
    void sendAhead(Atlas& atlas) {
        if (!making.valid() || making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        finished = making.get();
        atlas.add(atlasKeyBase + generation + 1, Bitmap(finished->picture));
    }

    void paint(Painter& painter, Atlas& atlas, Vec2 origin) {
        if (vertices.empty()) return;
        const uint64_t key = atlasKeyBase + generation;
        const Atlas::Region* region = atlas.find(key);
        if (!region) region = &atlas.add(key, fonts->picture);
        const Vec2 uvMin = region->uv.min, uvSpan = region->uv.size();
        const int firstVertex = static_cast<int>(painter.vertices.size());
        painter.batches.push_back({region->page, firstVertex, static_cast<int>(painter.indices.size())});
        for (Painter::Vertex vertex : vertices) {
            vertex.x += origin.x;
            vertex.y += origin.y;
            vertex.u = uvMin.x + vertex.u * uvSpan.x;
            vertex.v = uvMin.y + vertex.v * uvSpan.y;
            painter.vertices.push_back(vertex);
        }
        painter.indices.insert(painter.indices.end(), indices.begin(), indices.end());
        // Nothing under a list's solid background shows.
        for (const DrawList::Opaque& shape : solid)
            painter.opaque.push_back({{shape.box.min + origin, shape.box.max + origin}, firstVertex + shape.vertex});
    }

    ImGuiContext* context = nullptr;
    bool isFrameOpen = false;
    int nextId = 0;
    Color tint;
    std::vector<Rect> boxes;
    std::vector<Rect> lists;
    std::vector<Painter::Vertex> vertices;

private:
    static Vec2 toPixels(Vec2 canvasPoint) {
        return Vec2(canvasPoint.x, -canvasPoint.y) * Viewport::pixelsPerUnit() + Viewport::size() / 2.f;
    }

    // A press and its release in the same frame would be lost, so each frame takes at most one of them.
    void takeOnePointerChange(ImGuiIO& io) {
        while (!changes.empty()) {
            const PointerChange change = changes.front();
            changes.pop_front();
            io.MousePos = im(change.pixel);
            if (io.MouseDown[0] != change.down) {
                io.MouseDown[0] = change.down;
                break;
            }
        }
    }

    // The glyphs are drawn on a picture thread, from the sizes and characters asked for so far.
    void makeFontsAhead() {
        fontsWanted = false;
        making = PictureWorkers::shared().start(
            std::packaged_task<std::unique_ptr<GuiFonts>()>(
                [&bytes = fontBytes, sizes = std::vector(sizes.begin(), sizes.end()),
                 glyphs = std::vector(glyphs.begin(), glyphs.end())] { return makeFonts(bytes, sizes, glyphs); }),
            false);
    }

    // Between frames: the library draws from the new fonts from the next one on.
    void useFonts(std::unique_ptr<GuiFonts> made) {
        ImGui::GetIO().Fonts = made->atlas;
        fonts = std::move(made);
        ++generation;
    }

    // The whole pixels that each list's background covers, by the first of its corners in the draw list: an upright
    // rectangle of the list's colour, wherever the library drew it.
    static std::vector<DrawList::Opaque> solidBackgroundsIn(const ImDrawList& drawn) {
        constexpr int rectangleCorners = 4;
        std::vector<DrawList::Opaque> found;
        if (std::ranges::any_of(drawn.CmdBuffer, [](const ImDrawCmd& command) { return command.VtxOffset != 0; }))
            return found;
        const auto isRectangleAt = [&](int first) {
            const auto at = [&](int corner) { return drawn.VtxBuffer[first + corner].pos; };
            const bool isUpright =
                at(0).x != at(2).x && at(0).y != at(2).y &&
                ((at(1).x == at(2).x && at(1).y == at(0).y && at(3).x == at(0).x && at(3).y == at(2).y) ||
                 (at(1).x == at(0).x && at(1).y == at(2).y && at(3).x == at(2).x && at(3).y == at(0).y));
            if (!isUpright) return false;
            const std::array<ImDrawIdx, 6> triangles{
                static_cast<ImDrawIdx>(first), static_cast<ImDrawIdx>(first + 1), static_cast<ImDrawIdx>(first + 2),
                static_cast<ImDrawIdx>(first), static_cast<ImDrawIdx>(first + 2), static_cast<ImDrawIdx>(first + 3)};
            return std::search(drawn.IdxBuffer.begin(), drawn.IdxBuffer.end(), triangles.begin(), triangles.end()) !=
                   drawn.IdxBuffer.end();
        };
        const ImU32 color = packed(listColor);
        for (int first = 0; first + rectangleCorners <= drawn.VtxBuffer.Size; ++first) {
            if (!std::all_of(drawn.VtxBuffer.begin() + first, drawn.VtxBuffer.begin() + first + rectangleCorners,
                             [&](const ImDrawVert& corner) { return corner.col == color; }) ||
                !isRectangleAt(first))
                continue;
            const ImVec2 a = drawn.VtxBuffer[first].pos, c = drawn.VtxBuffer[first + 2].pos;
            const Rect inside{{std::ceil(std::min(a.x, c.x)), std::ceil(std::min(a.y, c.y))},
                              {std::floor(std::max(a.x, c.x)), std::floor(std::max(a.y, c.y))}};
            if (!inside.empty()) found.push_back({inside, first});
            first += rectangleCorners - 1;
        }
        return found;
    }

    // Copies the frame's triangles, and has the scene drawn again when they differ from the last frame's.
    void keepDrawList() {
        std::vector<Painter::Vertex> madeVertices;
        std::vector<int> madeIndices;
        solid.clear();
        const ImDrawData* data = ImGui::GetDrawData();
        for (int list = 0; data && list < data->CmdListsCount; ++list) {
            const ImDrawList& drawn = *data->CmdLists[list];
            const int first = static_cast<int>(madeVertices.size());
            for (const DrawList::Opaque& background : solidBackgroundsIn(drawn))
                solid.push_back({background.box, first + background.vertex});
            for (const ImDrawVert& vertex : drawn.VtxBuffer) {
                const ImU32 color = vertex.col;
                madeVertices.push_back({vertex.pos.x, vertex.pos.y, static_cast<uint8_t>(color >> IM_COL32_R_SHIFT),
                                        static_cast<uint8_t>(color >> IM_COL32_G_SHIFT),
                                        static_cast<uint8_t>(color >> IM_COL32_B_SHIFT),
                                        static_cast<uint8_t>(color >> IM_COL32_A_SHIFT), vertex.uv.x, vertex.uv.y});
            }
            for (const ImDrawCmd& command : drawn.CmdBuffer) {
                for (unsigned i = 0; i < command.ElemCount; ++i)
                    madeIndices.push_back(first + static_cast<int>(command.VtxOffset) +
                                          drawn.IdxBuffer[static_cast<int>(command.IdxOffset + i)]);
            }
        }
        const auto sameVertex = [](const Painter::Vertex& a, const Painter::Vertex& b) {
            return a.x == b.x && a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.u == b.u &&
                   a.v == b.v;
        };
        const bool same = madeIndices == indices && std::ranges::equal(madeVertices, vertices, sameVertex) &&
                          drawnGeneration == generation;
        vertices = std::move(madeVertices);
        indices = std::move(madeIndices);
        drawnGeneration = generation;
        if (!same) Scene::touch();
    }

    std::string fontBytes;
    std::set<char32_t> glyphs;
    std::set<int> sizes;
    // The atlas that the context made, which goes with it; the fonts in use, and those being drawn.
    ImFontAtlas* ownAtlas = nullptr;
    std::unique_ptr<GuiFonts> fonts;
    std::future<std::unique_ptr<GuiFonts>> making;
    // Drawn, and used from the next frame on.
    std::unique_ptr<GuiFonts> finished;
    bool fontsWanted = true;
    // Whether a control was issued in this frame, and whether the frame goes without the library, which its
    // glyphs still being drawn have.
    bool issued = false;
    bool skipped = false;
    // Whether a text of this frame was left out, as its glyphs are still to come.
    bool lacking = false;

public:
    // Whether the last frame went so.
    bool waited = false;

private:
    uint64_t generation = 0;
    uint64_t drawnGeneration = 0;
    std::deque<PointerChange> changes;
    // The solid backgrounds of the lists, by the first vertex of each.
    std::vector<DrawList::Opaque> solid;
    std::vector<Rect> shownBoxes;
    std::vector<Rect> shownLists;
    float wheel = 0;
    std::vector<int> indices;
};

std::unique_ptr<Gui>& made() {
    static std::unique_ptr<Gui> gui;
    return gui;
}

Gui& theGui() {
    auto& gui = made();
    if (!gui) gui = std::make_unique<Gui>();
    return *gui;
}

// The GUI with its frame open; null while its glyphs are still being drawn.
Gui* openGui() {
    Gui& gui = theGui();
    return gui.ensureFrame() ? &gui : nullptr;
}

ImDrawList& drawList() {
    return *ImGui::GetWindowDrawList();
}

}  // namespace

void ImmediateGui::setTint(const Color& tint) {
    if (Gui* const g = openGui()) g->tint = tint;
}

bool ImmediateGui::button(const Rect& box) {
    Gui* const open = openGui();
    if (!open) return false;
    Gui& g = *open;
    const Vec2 size(std::max(box.width(), 1.f), std::max(box.height(), 1.f));
    ImGui::SetCursorScreenPos(im(box.min));
    ImGui::PushID(++g.nextId);
    const bool clicked = ImGui::InvisibleButton("cell", im(size));
    const Color base = ImGui::IsItemActive() ? heldColor : ImGui::IsItemHovered() ? hoveredColor : buttonColor;
    ImGui::PopID();
    // The edge is drawn over the rim of the fill, which therefore goes without a smoothed rim of its own: that is
    // twice as many triangles as the fill's inside.
    ImDrawList& drawn = drawList();
    const ImDrawListFlags smoothing = drawn.Flags;
    drawn.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    drawn.AddRectFilled(im(box.min), im(box.min + size), packed(base * g.tint), buttonRounding);
    drawn.Flags = smoothing;
    drawn.AddRect(im(box.min), im(box.min + size), packed(edgeColor * g.tint), buttonRounding);
    g.boxes.push_back({box.min, box.min + size});
    return clicked;
}

void ImmediateGui::text(const Rect& box, std::string_view text, float pixelSize, bool centred) {
    theGui().want(text, pixelSize);
    Gui* const open = openGui();
    if (!open) return;
    Gui& g = *open;
    if (g.lacksGlyphs(text)) return;
    ImFont* font = g.fontNear(pixelSize);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // A text wider than its box is made smaller to fit.
    float size = pixelSize;
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end).x;
    if (width > box.width() && width > 0) size *= box.width() / width;
    const Vec2 extent(font->CalcTextSizeA(size, FLT_MAX, 0, begin, end).x, size);
    const float left = centred ? box.center().x - extent.x / 2 : box.min.x;
    const Vec2 pen(std::round(left), std::round(box.center().y - extent.y / 2));
    const ImU32 color = packed(g.tint);
    // The font has no bold face, so the strokes are doubled.
    const float boldShift = std::max(1.f, std::round(size / 28));
    drawList().AddText(font, size, im(pen), color, begin, end);
    drawList().AddText(font, size, im(pen + Vec2(boldShift, 0)), color, begin, end);
}

void ImmediateGui::beginList(const Rect& box) {
    Gui* const open = openGui();
    if (!open) return;
    Gui& g = *open;
    ImGui::SetCursorScreenPos(im(box.min));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, packed(listColor));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8, 8});
    ImGui::BeginChild("##list", im(box.size()), true, ImGuiWindowFlags_HorizontalScrollbar);
    g.boxes.push_back(box);
    g.lists.push_back(box);
}

void ImmediateGui::listLine(std::string_view line, const Color& color) {
    theGui().want(line, std::nullopt);
    Gui* const open = openGui();
    if (!open) return;
    // A line whose glyphs are still to come keeps its place, empty.
    if (open->lacksGlyphs(line)) line = "";
    ImGui::PushStyleColor(ImGuiCol_Text, packed(color * open->tint));
    ImGui::TextUnformatted(line.data(), line.data() + line.size());
    ImGui::PopStyleColor();
}

void ImmediateGui::endList() {
    if (!openGui()) return;
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1) ImGui::SetScrollHereY(1);
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

void ImmediateGui::wantGlyphs(std::string_view text, std::optional<float> pixelSize) {
    theGui().want(text, pixelSize);
}

void ImmediateGui::drawGlyphsAhead() {
    theGui().drawWantedFonts();
}

bool ImmediateGui::isWaitingForGlyphs() {
    const auto& gui = made();
    return gui && gui->waited;
}

bool ImmediateGui::isShowing() {
    const auto& gui = made();
    return gui && !gui->vertices.empty();
}

void ImmediateGui::endFrame() {
    if (auto& gui = made()) gui->finishFrame();
}

void ImmediateGui::paint(Painter& painter, Atlas& atlas, Vec2 origin) {
    if (auto& gui = made()) gui->paint(painter, atlas, origin);
}

void ImmediateGui::sendAhead(Atlas& atlas) {
    if (auto& gui = made()) gui->sendAhead(atlas);
}

void ImmediateGui::awaitGlyphs() {
    if (auto& gui = made()) gui->awaitFonts();
}

void ImmediateGui::shutDown() {
    auto& gui = made();
    if (gui && gui->isFrameOpen) ImGui::EndFrame();
    gui.reset();
}
