#include "platform/render/WindowParts.h"

#include <SDL.h>

#include "platform/render/Damage.h"
#include "platform/render/ImmediateGui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Layout.h"

namespace {

static_assert(sizeof(Painter::Vertex) == sizeof(SDL_Vertex));

// A frame that changes more than a quarter of the screen is more than the board breathing.
constexpr int64_t largeChangeShare = 4;
// So long after the last touch, with little changing, the game is at rest.
constexpr uint64_t restAfterMilliseconds = 2000;

}  // namespace

void Window::Parts::paint(bool patient) {
    atlas->beginFrame(isAtRest());
    // The developer's GUI waiting for its glyphs is still to come.
    isWhole =
        painter->paintScene(pixels / 2.f, Viewport::pixelsPerUnit(), patient) && !ImmediateGui::isWaitingForGlyphs();
    if (ImmediateGui::isShowing()) {
        const SDL_Rect view = viewRect();
        ImmediateGui::paint(*painter, *atlas, Vec2(view.x, view.y));
    }
    // A dialog drawn as one picture that came to rest between pixels is drawn on them a few scenes later.
    const bool isSettling =
        std::ranges::any_of(painter->keptWholes(), [](const Painter::Whole& run) { return !run.isSettled; });
    drawnRevision = isWhole && !isSettling ? std::optional(Scene::revision()) : std::nullopt;
}

bool Window::Parts::render(bool whole) {
    atlas->upload();
    const SDL_Rect view = viewRect();
    const bool hasBars = view.w < static_cast<int>(pixels.x) || view.h < static_cast<int>(pixels.y);
    const Damage::Box screen{0, 0, static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
    // The screen's own picture cannot be carried on into the bars, so a window with bars keeps it apart.
    const bool ontoScreen = (keepsShownPicture || partialPresent) && !hasBars;
    const Damage::Pace pace = nextPace();
    const std::optional<std::vector<Damage::Box>> drawn =
        kept.draw(renderer.get(), *painter, screen, whole, pace, ontoScreen);
    if (kept.isDrawingAhead() || pace == Damage::Pace::Stride) {
        // What is not shown yet, or left for the next frame at rest, is drawn in the next frame, whether or not the
        // scene changes.
        isWhole = false;
        drawnRevision.reset();
    } else if (kept.isMakingPictures()) {
        // So is a picture drawn behind what shows already.
        drawnRevision.reset();
    }
    if (!drawn) {
        changedMuch = true;
        toShow = {screen};
        return true;
    }
    const std::vector<Damage::Box>& boxes = *drawn;
    int64_t changed = 0;
    for (const Damage::Box& box : boxes) changed += int64_t{box.width} * box.height;
    changedMuch = changed * largeChangeShare > int64_t{screen.width} * screen.height;
    if (boxes.empty() && !whole && !showsWhole) return false;
    // Where a part of the screen can be shown, the screen still holds the last frame: only what changed is put on it.
    const bool showsAll = whole || showsWhole || !partialPresent;
    toShow = showsAll ? std::vector{screen} : boxes;
    if (hasBars && (showsAll || reachesTheBars(boxes, view))) {
        showFrameWithBackdrop(view);
        toShow = {screen};
    } else if (hasBars) {
        for (const Damage::Box& box : boxes) {
            const SDL_Rect part{box.x, box.y, box.width, box.height};
            SDL_RenderCopy(renderer.get(), kept.texture(), &part, &part);
            kept.addFilled(int64_t{box.width} * box.height);
        }
    } else if (!ontoScreen) {
        SDL_RenderCopy(renderer.get(), kept.texture(), nullptr, nullptr);
        kept.addFilled(int64_t{screen.width} * screen.height);
    }
    showsWhole = false;
    return true;
}

void Window::Parts::present() {
    const Damage::Box screen{0, 0, static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
    if (partialPresent && partialPresent->show(renderer.get(), toShow, screen)) return;
    if (partialPresent) {
        // Shown whole, the frame is no longer kept on the screen.
        partialPresent.reset();
        kept.forget();
        showsWhole = true;
        drawnRevision.reset();
    }
    SDL_RenderPresent(renderer.get());
}

Damage::Pace Window::Parts::nextPace() const {
    if (drawsEveryChange) return Damage::Pace::Exact;
    if (!isAtRest()) return Damage::Pace::Full;
    return onlyStrides ? Damage::Pace::Stride : Damage::Pace::Rest;
}

bool Window::Parts::isAtRest() const {
    return !changedMuch && SDL_GetTicks64() - lastInput > restAfterMilliseconds;
}

SDL_Rect Window::Parts::viewRect() const {
    const Vec2 size = Viewport::size();
    const SDL_Point whole{static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
    const SDL_Point shown{std::min(static_cast<int>(std::round(size.x)), whole.x),
                          std::min(static_cast<int>(std::round(size.y)), whole.y)};
    return {(whole.x - shown.x) / 2, (whole.y - shown.y) / 2, shown.x, shown.y};
}

void Window::draw() {
    Layout::finishPending();
    parts->ready();
    if (parts->drawnRevision == Scene::revision()) return;
    buildDrawList();
    submitDrawList();
}

void Window::buildDrawList() {
    parts->ready().paint(false);
}

void Window::submitDrawList() {
    if (!parts->ready().render()) return;
    parts->present();
    ++parts->shown;
}

int64_t Window::framesShown() const {
    return parts->shown;
}

void Window::drawEveryChange(bool every) {
    parts->drawsEveryChange = every;
    parts->ready().kept.noteResampled(every);
}

std::vector<Window::Placement> Window::lastResampled() const {
    std::vector<Placement> found;
    for (const Damage::Box& box : parts->ready().kept.resampled())
        found.push_back({box.x, box.y, box.width, box.height});
    return found;
}

void Window::drawOnlyStrides(bool only) {
    parts->onlyStrides = only;
}

bool Window::showsOnlyWhatChanged() const {
    return parts->ready().partialPresent.has_value();
}

void Window::finishDrawing() {
    // Reading a pixel back can only be answered once everything before it is drawn.
    uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(parts->ready().renderer.get(), &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel));
}

void Window::forgetLastPicture() {
    parts->ready().kept.forget();
}

bool Window::isAtRest() const {
    return parts->isAtRest();
}

void Window::noteInput() {
    parts->lastInput = SDL_GetTicks64();
}

int Window::drawCalls() const {
    return static_cast<int>(parts->ready().painter->batches.size());
}

bool Window::keepsWholePictures() {
    Parts& drawn = parts->ready();
    return drawn.kept.keepsWholePictures(drawn.renderer.get());
}

const DrawList& Window::lastDrawList() const {
    return *parts->ready().painter;
}

int Window::graphicsKept() const {
    return parts->ready().painter->graphicsKept();
}

float Window::longestStep() const {
    // Until the driver is ready nothing has been drawn, and the game goes on loading meanwhile.
    if (!parts->isReady()) return 0;
    return parts->ready().painter->longestStep();
}

void Window::forgetDrawnShapes() {
    parts->ready().painter->forgetDrawnShapes();
}

void Window::countFilledPixels(bool counts) {
    parts->ready().kept.countFilled(counts);
}

int64_t Window::lastFilledPixels() const {
    return parts->ready().kept.filledPixels();
}

int64_t Window::newPicturePixels() const {
    return parts->ready().kept.newPicturePixels();
}

int Window::lastDraws() const {
    return parts->ready().kept.drawsGiven();
}

int64_t Window::lastShownPixels() const {
    int64_t pixels = 0;
    for (const Damage::Box& box : parts->ready().toShow) pixels += int64_t{box.width} * box.height;
    return pixels;
}

int64_t Window::lastReadBackPixels() const {
    return parts->ready().kept.readBackPixels();
}

int64_t Window::lastCopiedFromScreenPixels() const {
    return parts->ready().kept.copiedFromScreenPixels();
}

std::optional<int64_t> Window::lastFilledBeforeScreenCopy() const {
    return parts->ready().kept.filledBeforeScreenCopied();
}

bool Window::lastListWhole() const {
    return parts->isWhole;
}

int Window::atlasPages() const {
    return parts->atlas->sharedPages();
}

int64_t Window::takeBytesUploaded() {
    return parts->atlas ? parts->atlas->takeBytesSent() : 0;
}
