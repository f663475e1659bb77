#include "platform/render/KeptFrame.h"

#include <algorithm>

#include "platform/render/KeptFrameParts.h"

using keptFrame::batchesOf;
using keptFrame::flatShadeOver;
using keptFrame::risingFramePixels;

namespace {

KeptFrame* keptWaitingAhead = nullptr;
// What Mesa's software rasteriser fills in a millisecond on a phone-sized window while the picture threads decode,
// and the most that is begun ahead between two frames, some ten milliseconds of it.
constexpr double pixelsEachMillisecond = 1e6 / 6;
constexpr double mostPixelsAhead = 1.6e6;
// Pictures shown already drawn anew over more than this in a frame may hold that frame's showing back: some three
// milliseconds of the rasteriser.
constexpr double heldRedrawPixels = 5e5;

int64_t areaOf(const std::vector<Damage::Box>& boxes) {
    int64_t area = 0;
    for (const Damage::Box& box : boxes) area += int64_t{box.width} * box.height;
    return area;
}

}  // namespace

std::optional<std::vector<Damage::Box>> KeptFrame::draw(SDL_Renderer* renderer, const Painter& painter,
                                                        Damage::Box screen, bool whole, Damage::Pace pace,
                                                        bool ontoScreen) {
    filled = 0;
    copiedFromScreen = 0;
    filledBeforeCopy.reset();
    draws = 0;
    readBack = 0;
    resampledBoxes.clear();
    drawnFor = screen;
    if (ontoScreen != isScreen) {
        // A frame kept somewhere else than before holds nothing yet.
        isScreen = ontoScreen;
        frame.holds = false;
        frame.texture.reset();
        frame.damage.forget();
    }
    aheadNow.clear();
    // What a frame left for after it is drawn from that frame's list, whose pages this frame's may have given back.
    for (Lifted& run : lifted) run.putOff.reset();
    filledByNewPictures = 0;
    wantsShadedAhead = false;
    shaded.shadesAhead.reset();
    shadedBelow.shadesAhead.reset();
    if (spareSize != screen) {
        spare.texture.reset();
        panelSpare.texture.reset();
    }
    spareSize = screen;
    filledByPictures = 0;
    std::optional<std::vector<Damage::Box>> boxes = drawFrame(renderer, painter, screen, whole, pace);
    if (!whole) {
        lastFilledShowing = static_cast<double>(filled - filledByPictures);
        lastChanged = boxes ? areaOf(*boxes) : int64_t{screen.width} * screen.height;
    }
    // Under a cover, only once every picture over it is shown and what lies under the topmost shade is kept shaded or
    // nothing over that shade changes, so that its making leaves the time between the frames to what is still drawn
    // or shaded there.
    const bool isSettled = !isMakingPictures() && !isDrawingAhead() && !shaded.shadesAhead &&
                           !shadedBelow.shadesAhead && (shaded.picture.holds || shaded.framesStill > 0) &&
                           std::ranges::all_of(lifted, [](const Lifted& run) { return run.wasShown; });
    wantsSpare = !spare.texture && (unders.empty() || (unders.size() < mostCoversSpared && isSettled));
    // Likewise while a dialog or two show, once each has shown and none is still being drawn, for a dialog opened over
    // them, which takes it where its own would not be much smaller.
    const bool areShown = !isMakingPictures() && !isDrawingAhead() &&
                          std::ranges::all_of(lifted, [](const Lifted& run) { return run.wasShown; });
    wantsPanelSpare = (lifted.empty() || (!whole && unders.size() < mostCoversSpared && areShown)) &&
                      keepsWholePictures(renderer) && makesTexture(panelSpare, panelSpareRoom(screen), true);
    spreadOverTheTap(renderer, screen);
    // What waits for its pictures is begun between this frame and the next, so that the frame of the tap, which also
    // sets the dialog up while the picture threads decode its pictures, costs no more for it. A frame that waits
    // again goes on with it after the rest of the frame, in what room that leaves, should the time between have been
    // too short.
    const int64_t filledBefore = filled;
    drawPicturesAhead(renderer, risingFramePixels - static_cast<double>(filled), true);
    filledByNewPictures += filled - filledBefore;
    newPicturesFilled += filled - filledBefore;
    lastFilledBeside = static_cast<double>(filled - filledByNewPictures);
    coversBefore = painter.coverBatches().size();
    std::erase_if(aheadNow, [&](const Node* root) { return !isAheadLeft(root); });
    const bool makesShadedAhead = wantsShadedAhead && !shaded.picture.texture && !shadedAhead.texture;
    // A new picture left out whole, as the first of its shapes was still to come, may be begun between the frames too,
    // once all has come.
    const bool waits =
        std::ranges::any_of(lifted, [](const Lifted& run) { return run.framesLeftOut > 0 && !run.wasShown; });
    const bool shadesAhead = shaded.shadesAhead || shadedBelow.shadesAhead;
    const bool wantsTextures = std::ranges::any_of(lifted, &Lifted::wantsTexture);
    aheadRenderer = aheadNow.empty() && !makesShadedAhead && !wantsSpare && !wantsPanelSpare && !waits &&
                            !shadesAhead && !wantsTextures
                        ? nullptr
                        : renderer;
    if (aheadRenderer) {
        keptWaitingAhead = this;
    } else if (keptWaitingAhead == this) {
        keptWaitingAhead = nullptr;
    }
    return boxes;
}

KeptFrame::~KeptFrame() {
    if (keptWaitingAhead == this) keptWaitingAhead = nullptr;
}

KeptFrame* KeptFrame::waitingAhead() {
    return keptWaitingAhead;
}

int64_t KeptFrame::drawPicturesAhead(std::chrono::steady_clock::time_point until) {
    const double millisecondsLeft =
        std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now()).count();
    // With no time left, what was left for after the frame is left to the next one's band.
    if (!aheadRenderer || millisecondsLeft <= 0) return 0;
    SDL_Renderer* const renderer = std::exchange(aheadRenderer, nullptr);
    if (keptWaitingAhead == this) keptWaitingAhead = nullptr;
    const int64_t filledBefore = filled;
    const bool drawsPictures = !aheadNow.empty();
    drawPicturesAhead(renderer, std::clamp(millisecondsLeft * pixelsEachMillisecond, 0.0, mostPixelsAhead), false);
    newPicturesFilled += filled - filledBefore;
    aheadNow.clear();
    // The shaded picture's texture, or the spare, only where no dialog's picture was begun meanwhile, and the time
    // left holds it. Each is cleared once, so that the rasteriser's first filling of it costs no frame either.
    constexpr double makingMilliseconds = 4;
    const auto makeCleared = [&](Picture& picture, Damage::Box size, bool inSizeClass = false) {
        if (!makeTexture(renderer, picture, size, inSizeClass) ||
            SDL_SetRenderTarget(renderer, picture.texture.get()) != 0)
            return;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
    };
    // The texture that a dialog's picture outgrew its own for goes first, as the next frame begins the picture in it.
    // It is made with a few milliseconds left even where it takes more, while the rasteriser still fills the frame
    // just shown: the next frame would make it otherwise, on top of all else that it does.
    for (Lifted& run : lifted) {
        if (std::exchange(run.wantsTexture, false) && millisecondsLeft > makingMilliseconds)
            makeCleared(run.picture, run.room, true);
    }
    // A picture kept shaded that its frame could not begin is shaded whole, where the time left holds it.
    bool shadesNow = false;
    for (const auto& [kept, layer] : {std::pair{&shaded, size_t{1}}, std::pair{&shadedBelow, size_t{2}}}) {
        if (drawsPictures || shadesNow || !kept->shadesAhead || unders.size() < layer) continue;
        const int64_t shadedPixels =
            shadeAhead(renderer, *kept, unders[unders.size() - layer], millisecondsLeft * pixelsEachMillisecond);
        filled += shadedPixels;
        shadesNow = shadedPixels > 0;
    }
    if (!drawsPictures && !shadesNow && millisecondsLeft > makingMilliseconds) {
        if (wantsShadedAhead && !shaded.picture.texture && !shadedAhead.texture) {
            makeCleared(shadedAhead, shadedAheadSize);
        } else if (wantsSpare && !spare.texture) {
            makeCleared(spare, spareSize);
            wantsSpare = false;
        } else if (wantsPanelSpare) {
            makeCleared(panelSpare, panelSpareRoom(spareSize), true);
            wantsPanelSpare = false;
        }
    }
    // One still wanted is made in the next time between frames, which a window at rest may leave undrawn before it.
    if (wantsPanelSpare && unders.empty()) {
        aheadRenderer = renderer;
        keptWaitingAhead = this;
    }
    // Given to the rasteriser now, it fills them while the game waits for the next frame.
    drawNow(renderer);
    const int64_t drawn = filled - filledBefore;
    filled = filledBefore;
    return drawn;
}

std::optional<std::vector<Damage::Box>> KeptFrame::drawFrame(SDL_Renderer* renderer, const Painter& painter,
                                                             Damage::Box screen, bool whole, Damage::Pace pace) {
    // A new picture that the last frame drew and held back, such as a dialog's whose drawing and showing would have
    // filled more than its shade left of that frame, shows in this one, whatever else changes meanwhile.
    const bool showsHeld = std::ranges::any_of(lifted, &Lifted::isHeld);
    // As a cover comes, what the screen shows is taken for what now lies under it before anything of this frame is
    // drawn: the screen still shows the frame before, whole, and the copy waits for nothing, where taken after the new
    // picture's band it waited for the rasteriser to fill that band first, and left it idle while the rest of the
    // frame was given to it. A picture's run holds no cover, so the list drawn with the pictures has as many as the
    // painter's.
    std::vector<size_t> coming = painter.coverBatches();
    std::erase_if(coming, [&](size_t cover) { return cover == 0 || cover >= painter.batches.size(); });
    bool showsUnder = false;
    takesScreen.reset();
    const size_t wereUnder = unders.size();
    undersBefore = wereUnder;
    while (unders.size() < coming.size()) showsUnder = keepUnder(renderer, screen) && wereUnder + 1 == coming.size();
    const std::optional<MovedWhole> moved = drawWholes(renderer, painter, screen, whole, pace);
    filledByPictures = filled;
    const DrawList& list = moved ? moved->list : painter;
    // The batches from which on the list is drawn over a kept picture of what lies below: the shades behind the
    // dialogs, so that while a dialog rises and its shade darkens, what is under them is not drawn again.
    std::vector<size_t> covers = moved ? moved->covers : painter.coverBatches();
    std::erase_if(covers, [&](size_t cover) { return cover == 0 || cover >= list.batches.size(); });
    const bool holds = moved && !showsHeld && holdsShowing(*moved, whole, covers.size(), wereUnder);
    // A frame drawn whole, as for a screenshot, is no frame of play.
    if (!whole) lastRedrawn = static_cast<double>(filled - filledByNewPictures);
    if (holds) {
        SDL_SetRenderTarget(renderer, nullptr);
        return std::vector<Damage::Box>{};
    }
    // As a cover comes, the picture shown is what now lies under it (above); as one goes, what lay under it is shown
    // again.
    while (unders.size() < covers.size()) showsUnder = keepUnder(renderer, screen) && wereUnder + 1 == covers.size();
    // What lay under a cover that went is shown whole, unless a dialog drawn over the cover still shows, such as one
    // that sinks away as its shade has gone: then the dialog's picture covers it instead, until the dialog goes too.
    bool isShownWhole = false;
    std::optional<Uncovered> uncovered;
    while (unders.size() > covers.size()) {
        if (unders.size() == covers.size() + 1) {
            const size_t end = moved ? moved->list.batches.size() : painter.batches.size();
            if (const std::optional<size_t> standIn = standInCover(moved ? &*moved : nullptr, covers, end)) {
                if (*standIn == end && covers.empty()) {
                    uncovered = uncover(renderer, list, screen, pace);
                    break;
                }
                covers.push_back(*standIn);
                break;
            }
        }
        isShownWhole = showUnder(renderer, screen) || isShownWhole;
    }
    const auto canDraw = [&] {
        if (!drawInto(renderer, frame, screen)) return false;
        return std::ranges::all_of(unders, [&](Picture& layer) { return drawInto(renderer, layer, screen); });
    };
    if (!canDraw()) {
        // Without a kept frame everything is drawn straight onto the screen, every time.
        frame.damage.forget();
        frame.holds = false;
        unders.clear();
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer);
        drawBatches(renderer, painter, painter.vertices);
        return std::nullopt;
    }
    // Where the pictures of the runs changed, in the part of the list between two covers that holds them.
    const auto changedIn = [&](size_t part) {
        std::vector<Damage::Box> changed;
        if (!moved) return changed;
        for (const auto& [batch, inPicture] : moved->changed) {
            if (static_cast<size_t>(std::ranges::upper_bound(covers, batch) - covers.begin()) != part) continue;
            for (const Damage::Box& box : inPicture) Damage::gather(changed, box);
        }
        return changed;
    };
    // What lies under the topmost cover is another picture now. As a cover comes over one, what lay under that one
    // kept shaded serves the picture under the new cover, which is drawn from it with the same shade; as the topmost
    // cover goes, what lay under the one below kept shaded serves the frame.
    if (covers.empty() ||
        (unders.size() != wereUnder && unders.size() != wereUnder + 1 && unders.size() + 1 != wereUnder)) {
        releaseShaded(shaded);
        releaseShaded(shadedBelow);
        shaded.lastShade.reset();
        shadedBelow.lastShade.reset();
    } else if (unders.size() == wereUnder + 1) {
        releaseShaded(shadedBelow);
        shadedBelow = std::exchange(shaded, Shaded{});
    } else if (unders.size() + 1 == wereUnder) {
        releaseShaded(shaded);
        shaded = std::exchange(shadedBelow, Shaded{});
    }
    if (covers.empty()) shadedAhead.texture.reset();
    noteFirstAbove(moved ? &*moved : nullptr, covers);
    showsOnlyUnder = !covers.empty() && covers.back() >= list.batches.size();
    if (covers.empty()) {
        std::vector<Damage::Box> boxes = redraw(renderer, frame, list, screen, whole, pace, changedIn(0));
        if (uncovered) showUncovered(renderer, std::move(*uncovered), boxes);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        return isShownWhole ? std::vector{screen} : boxes;
    }
    // What the parts above the lowest cover hide of the scene need not be drawn there until it shows.
    const DrawList scene = list.before(covers.front());
    const DrawList overScene = list.from(covers.front());
    std::vector<Damage::Box> changedBelow = changesIn(renderer, unders.front(), scene, screen, whole,
                                                      Damage::underShade(pace), changedIn(0), overScene.opaque);
    // A scene that changed over most of the screen under the only cover where nothing shades it, such as a room that
    // slides under a dialog that sinks away once its shade has gone, is drawn onto the frame itself as the frame is
    // drawn (`drawSceneOnto`): drawing it into its picture and copying that onto the frame would fill the screen
    // once more. Its picture holds an older one meanwhile, and is drawn whole once it is drawn into again.
    sceneUnkept.reset();
    const std::optional<Painter::Vertex> shade = flatShadeOver(overScene, overScene.vertices, screen);
    if (!whole && !leavesOnly && covers.size() == 1 && unders.size() == 1 && (!shade || shade->a == 0) &&
        4 * areaOf(changedBelow) >= 3 * int64_t{screen.width} * screen.height) {
        sceneUnkept = scene;
        unders.front().holds = false;
        unders.front().isStale = true;
    } else {
        redrawIn(renderer, unders.front(), scene, screen, unders.front().isStale ? std::vector{screen} : changedBelow);
    }
    const auto composed = [&](Picture& target, const Picture& source, const DrawList& part, size_t index,
                              bool isShown) {
        if (whole || !target.holds) target.damage.forget();
        target.damage.samplesWholeTexels(drawsBySoftware(renderer));
        // Every picture but the frame's lies under the topmost shade.
        std::vector<Damage::Box> boxes =
            target.damage.since(part, screen, &target == &frame ? pace : Damage::underShade(pace));
        for (const Damage::Box& box : changedIn(index)) Damage::gather(boxes, box);
        const std::vector<Damage::Box> changedOver = boxes;
        for (const Damage::Box& box : changedBelow) Damage::gather(boxes, box);
        const bool isFrame = &target == &frame;
        if (isFrame || (unders.size() > 1 && &target == &unders.back())) {
            // While the shade stays as it is and what is over it changes, the frame, or the picture under the topmost
            // shade, is drawn from what lies under the shade kept shaded; what changes only under it leaves that
            // picture stale there.
            Shaded& kept = isFrame ? shaded : shadedBelow;
            const std::optional<Painter::Vertex> shade = flatShadeOver(part, target.damage.drawnVertices(), screen);
            const std::optional<Painter::Vertex>& last = kept.lastShade;
            const bool isSettled = shade && last && shade->r == last->r && shade->g == last->g && shade->b == last->b &&
                                   shade->a == last->a;
            if (isFrame) {
                // A shade that darkens over a kept frame is likely to settle under a dialog that still changes.
                wantsShadedAhead = shade && !whole && target.holds && (!last || shade->a > last->a);
                shadedAheadSize = screen;
            }
            kept.lastShade = shade;
            kept.framesStill = changedOver.empty() ? kept.framesStill + 1 : 0;
            if (isFrame && kept.framesStill > shadedFramesStill) shadedAhead.texture.reset();
            if (isShown || whole || !isSettled || !target.holds || kept.framesStill > shadedFramesStill) {
                releaseShaded(kept);
            } else if (!boxes.empty() && composeShaded(renderer, target, kept, source, *shade, part, boxes,
                                                       changedBelow, changedOver, screen)) {
                return boxes;
            }
        }
        // Where the part begins with a shade over all the screen and the boxes cover more than half of it, all of it is
        // drawn: with what lies under the shade, in one pass, which costs less than the boxes twice. So too as the
        // shade comes over a screen that shows what lies under it but for what changed there meanwhile: copying that
        // and drawing the shade over all of it would fill what changed twice. Not while that shade is still clear, as
        // in the frame in which it comes: the screen shows what lies under it already, and only what changed there is
        // copied, where the one pass would fill all of the screen.
        const std::optional<Painter::Vertex> over = flatShadeOver(part, target.damage.drawnVertices(), screen);
        if ((!isShown || !changedBelow.empty()) && !boxes.empty() &&
            2 * areaOf(boxes) > int64_t{screen.width} * screen.height && over && (!isShown || over->a != 0)) {
            boxes.assign(1, screen);
            isShown = false;
        }
        if (!boxes.empty())
            composeOver(renderer, target, source, part, boxes, isShown ? &changedBelow : nullptr, screen);
        takeScreenOutside(renderer, target, boxes, screen);
        return boxes;
    };
    for (size_t layer = 1; layer < unders.size(); ++layer)
        changedBelow =
            composed(unders[layer], unders[layer - 1], batchesOf(list, covers[layer - 1], covers[layer]), layer, false);
    std::vector<Damage::Box> boxes =
        composed(frame, unders.back(), list.from(covers.back()), covers.size(), showsUnder);
    // A frame that drew nothing from the scene has it drawn into its picture after all.
    if (sceneUnkept) keepScene(renderer, screen);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    return isShownWhole ? std::vector{screen} : boxes;
}

// A picture shown already that is drawn anew over much of it, such as a dialog's panel whose tab is switched while it
// still rises over its darkening shade, would cost the frame that also draws all that the rise changes on the screen
// twice what the frames beside it cost: that frame shows nothing new, and the next shows both, one frame later. What
// showing the last frame cost tells what showing this one would, as the rise changes much the same in each. Only a
// change that comes at once is held so: what goes on changing much frame after frame, such as a list scrolled, shows
// in each, as holding every other frame would show it half as often for no less work. Never as a cover comes or goes,
// nor in the frame after one that held a new picture back, which would show a dialog two frames late.
bool KeptFrame::holdsShowing(const MovedWhole& moved, bool whole, size_t coverCount, size_t wereUnder) {
    const double redrawn = static_cast<double>(filled - filledByNewPictures);
    if (whole || leavesOnly || lastRedrawn > heldRedrawPixels || wereUnder != coverCount ||
        redrawn <= heldRedrawPixels || redrawn + lastFilledShowing <= risingFramePixels)
        return false;
    for (size_t at = 0; at < moved.changed.size(); ++at) {
        const auto run = std::ranges::find(lifted, moved.roots[at], &Lifted::root);
        if (run == lifted.end()) continue;
        for (const Damage::Box& box : moved.changed[at].second) Damage::gather(run->unshown, box);
    }
    return true;
}

bool KeptFrame::keepsWholePictures(SDL_Renderer* renderer) {
    if (!keepsWholes) {
        SDL_RendererInfo info{};
        keepsWholes = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
                      (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    return *keepsWholes;
}

bool KeptFrame::drawsBySoftware(SDL_Renderer* renderer) {
    if (!bySoftware) {
        SDL_RendererInfo info{};
        bySoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return *bySoftware;
}

void KeptFrame::release() {
    aheadNow.clear();
    aheadRenderer = nullptr;
    if (keptWaitingAhead == this) keptWaitingAhead = nullptr;
    frame.texture.reset();
    unders.clear();
    releaseShaded(shaded);
    releaseShaded(shadedBelow);
    shadedAhead.texture.reset();
    wantsShadedAhead = false;
    spare.texture.reset();
    wantsSpare = false;
    panelSpare.texture.reset();
    wantsPanelSpare = false;
    shaded.lastShade.reset();
    shadedBelow.lastShade.reset();
    lifted.clear();
    lastRedrawn = 0;
    frame.holds = false;
    keepsWholes.reset();
    bySoftware.reset();
    copiesOnCard = false;
}
