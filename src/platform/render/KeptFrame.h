#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Damage.h"
#include "platform/render/Painter.h"
#include "platform/render/TargetTexture.h"

// The picture kept on the graphics card between frames, so that a change redraws only what it touches. While covers
// lie over the whole canvas, what is under each is kept apart, so that what a cover moves over is not drawn again.
class KeptFrame {
public:
    // The colour that the kept picture is cleared to where nothing covers it.
    explicit KeptFrame(SDL_Color background) : background(background) {}
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Draws the list into the kept frame, again only where it differs from the one drawn before it, and gives the
    // rectangles that changed. Without a kept frame the whole list is drawn straight onto the screen, and gives none.
    // With `ontoScreen`, on a screen that still holds what it showed, the screen itself is the kept frame: nothing
    // need then be copied onto it, which for a frame drawn whole costs nearly as much as drawing it.
    std::optional<std::vector<Damage::Box>> draw(SDL_Renderer* renderer, const Painter& painter, Damage::Box screen,
                                                 bool whole, Damage::Pace pace, bool ontoScreen);
    // The kept frame whose last draw left new pictures to be begun ahead, or none.
    static KeptFrame* waitingAhead();
    // Begins those pictures, or goes on with those that have all they show but are not shown yet, after the frame is
    // shown and before the next is due, in as much as the rasteriser fills in the time left: what waits for its
    // pictures costs the frames that show them less, and the frame of the tap nothing. Gives the pixels filled.
    int64_t drawPicturesAhead(std::chrono::steady_clock::time_point until);
    // Between frames, once all that the new pictures of the waiting runs left out has come, given the same scene
    // painted again whole: each such picture is begun anew from all of its run, to be drawn ahead in the time left,
    // so that the next frame draws only what changed in it since and shows it, instead of drawing it then and showing
    // it a frame later.
    void beginWhole(const Painter& painter);
    // The picture that the screen is shown from; null while the screen itself is the kept frame.
    SDL_Texture* texture() const { return frame.texture.get(); }
    // Draws a pixel in each way that a frame is drawn, onto the screen and into a picture, so that the driver makes
    // what it needs for each now, as the game loads, and not in the first frame that draws so, such as the first
    // dialog's opening: with Mesa's software rasteriser, a millisecond or more for each way.
    static void warmUp(SDL_Renderer* renderer);
    // The next draw draws everything, as if nothing had been kept.
    void forget() {
        frame.holds = false;
        for (Picture& layer : unders) layer.holds = layer.isStale = false;
        for (Lifted& run : lifted) {
            run.picture.holds = false;
            run.bandTop.reset();
            run.ahead.reset();
            run.aheadTop = 0;
            run.putOff.reset();
            run.wasPutOff = false;
            run.spread.reset();
            run.isBehindPieces = false;
            run.isHeld = false;
            run.unshown.clear();
        }
        shaded.picture.holds = false;
        shadedBelow.picture.holds = false;
    }
    // With `copies`, what the screen shows as a cover comes over it is copied on the graphics card, once the driver
    // has made what it needs for that; without, it is read back and sent there again.
    void copyScreenOnCard(bool copies) { copiesOnCard = copies; }
    // Whether what moves as a whole can be kept as a picture of its own: the software renderer cannot blend one in, and
    // draws it piece by piece.
    bool keepsWholePictures(SDL_Renderer* renderer);
    // Whether a new picture of what moves as a whole is still being drawn, and not yet shown.
    bool isDrawingAhead() const {
        return std::ranges::any_of(lifted, [](const Lifted& run) {
            return (run.bandTop && !run.isBehindPieces) || run.isHeld || !run.unshown.empty();
        });
    }
    // Whether such a picture is still being drawn, shown or not: the next frame goes on with it.
    bool isMakingPictures() const {
        return std::ranges::any_of(lifted, [](const Lifted& run) { return run.bandTop.has_value(); });
    }
    // Gives the kept pictures back, before their renderer goes; the screen is read back again until `copyScreenOnCard`.
    void release();
    // The nodes moved as a whole that the last draw left out, as their pictures were still to come or still being
    // drawn.
    const std::vector<const Node*>& leftOut() const { return runsLeftOut; }
    // Each draw from now on leaves out those nodes moved as a whole, and draws every other, however faint and whatever
    // is still to come, and draws each box in one piece, uncut around what the list hides in it, where the software
    // renderer would stretch anew a picture cut by a piece's edge: for a frame drawn whole that is to show what another
    // frame shows.
    void leaveOut(std::vector<const Node*> nodes) { leavesOnly = std::move(nodes); }
    // Each draw adds up the pixels that it gives the rasteriser to fill, as triangles, copies and fills, and weighs
    // what it draws ahead by them; with `counts`, also the pixels that it reads back, for measuring.
    void countFilled(bool counts) { countsFilled = counts; }
    // With `notes`, each draw notes where the software renderer stretched a picture cut by the rectangle drawn again:
    // it cuts the picture's texels to the rectangle in whole texels and stretches them over its part anew, which
    // samples them a little apart from where the picture drawn uncut samples them. For checking the kept picture.
    void noteResampled(bool notes) { notesResampled = notes; }
    const std::vector<Damage::Box>& resampled() const { return resampledBoxes; }
    int64_t filledPixels() const { return filled; }
    // The pixels filled drawing the new pictures of what moves as a whole in bands, such as a dialog's panel, in the
    // frames and between them, since the kept frame was made.
    int64_t newPicturePixels() const { return newPicturesFilled; }
    // The pixels that the last draw copied from the screen on the graphics card, as a cover came over it.
    int64_t copiedFromScreenPixels() const { return copiedFromScreen; }
    // What the last draw had filled before it first took the screen for what lies under a cover, if it did.
    std::optional<int64_t> filledBeforeScreenCopied() const { return filledBeforeCopy; }
    // The draws that the last draw gave the driver, each with the clip it is cut to: the driver sets each up anew,
    // which costs the main thread more than the rasteriser spends filling thousands of pixels.
    int drawsGiven() const { return draws; }
    // The pixels that the last draw read back from the screen to the processor, also counted only with `counts`.
    int64_t readBackPixels() const { return readBack; }
    void addFilled(int64_t pixels) { filled += pixels; }
    // The indices of the flat quad that a shade is.
    static constexpr size_t flatShadeIndices = 6;
    // The side of the texture that a lifted picture of so many pixels is drawn into.
    static int sizeClass(int pixels);
    // The room that the texture made ahead for a dialog's picture is made for.
    static Damage::Box panelSpareRoom(Damage::Box screen);

private:
    // A picture kept on the graphics card between frames, and the list that it was drawn from.
    struct Picture {
        TargetTexture texture;
        Damage damage;
        // Whether the texture holds the damage's last list; or whether it holds an older picture all the same, as
        // that list was drawn elsewhere, and is drawn whole before it serves.
        bool holds = false;
        bool isStale = false;
        // Under a cover: the node whose picture was drawn first over it, which takes the cover's place once it goes
        // while that picture still shows.
        const Node* firstAbove = nullptr;
        // The texture's size, which for a lifted picture may be larger than what it holds.
        int width = 0;
        int height = 0;
    };

    // What lay under the last cover, in the frame in which the picture that stood in for that cover goes too: the
    // picture, and where the frame still showed the cover's part.
    struct Uncovered {
        Picture under;
        std::vector<Damage::Box> shown;
    };

    // What is under a node that moves as a whole, lifted off the rest into a picture as large as it is, and drawn as
    // it stood at the anchor.
    struct Lifted {
        const Node* root = nullptr;
        Picture picture;
        // Where the node stood when the picture was begun, and where the picture's top left corner lay on the screen
        // then, in pixels; its size.
        Vec2 anchor{0};
        Vec2 corner{0};
        Damage::Box room;
        int anchors = 0;
        // Whether what it holds grew out of the picture once, so that it is now as large as the room allows; and
        // whether the texture of its new size is still to be made, once the frame in which it grew is shown.
        bool outgrown = false;
        bool wantsTexture = false;
        // While a new picture is drawn in bands, the row from which on it is still to be drawn, and whether its pieces
        // show meanwhile.
        std::optional<int> bandTop;
        bool isBehindPieces = false;
        // A new picture of a faint run whose pictures and glyphs are still to come is begun meanwhile with the shapes
        // that it draws before the first of them, which are drawn as they will be once all has come: those shapes,
        // as placed in the picture, and the row above which they are drawn. Its bands then draw the rest over them.
        std::optional<DrawList> ahead;
        int aheadTop = 0;
        // A new picture of a faint run that waited for what it shows and is not shown yet goes on being drawn once the
        // frame is shown, before the next: the run as that frame placed it in the picture, and the frame's pace.
        // Whether the frame in which all of it came left the whole picture for then, which one frame does at most.
        std::optional<DrawList> putOff;
        Damage::Pace putOffPace = Damage::Pace::Exact;
        bool wasPutOff = false;
        // One that the frame in which its shade came left so, its pictures at hand, has a band drawn in that frame
        // too once the rest of it is drawn, where the next frame would otherwise fill more than a rising frame's
        // budget: what showing it will fill then, and what making its texture cost this frame.
        struct Spread {
            double showing = 0;
            double making = 0;
        };
        std::optional<Spread> spread;
        // For how many frames in a row the picture has been left out while what it shows was still to come.
        int framesLeftOut = 0;
        // Whether the node has waited for what its picture shows, whether the picture has been shown since the node
        // came, and whether it is drawn but held back a frame.
        bool hasWaited = false;
        bool wasShown = false;
        bool isHeld = false;
        // Whether it waited so standing opaque, in its first frame.
        bool waitedOpaque = false;
        // Where the picture, shown already, changed in a frame that showed nothing new, on the screen as it stood
        // then: the next frame shows it there.
        std::vector<Damage::Box> unshown;
    };
    // While the shade over the topmost kept picture stays as it is and what lies over the shade changes, such as a
    // dialog that rises or sinks, or the glow behind a guide's targets that breathes, that picture is also kept shaded,
    // tile by tile where it is wanted, so that a frame copies it shaded where something changed instead of copying it
    // and drawing the shade over it in turn.
    struct Shaded {
        Picture picture;
        // The shade's corner that it is shaded by, and where each tile does not hold the picture shaded: the whole
        // tile until it is first shaded, then what changed in the picture there since; empty where it holds it.
        std::optional<Painter::Vertex> shade;
        std::vector<Damage::Box> tiles;
        int columns = 0;
        // For how many frames in a row nothing over the shade changed.
        int framesStill = 0;
        // The shade that the part over the picture began with in the last frame.
        std::optional<Painter::Vertex> lastShade;
        // Where beginning it would have cost the frame more than drawing the shade over all of it, the shade that it
        // is to be shaded by whole between this frame and the next, so that the next begins with it at hand.
        std::optional<Painter::Vertex> shadesAhead;
        // Whether the last frame asked for that: where the next finds it not done, the time between having been too
        // short, as on a busy machine, it may begin it itself.
        bool wasAskedAhead = false;
    };
    // While a shade darkens, the texture for the picture under it kept shaded is made between the frames, and cleared
    // once, so that the frame in which the shade settles and that picture is begun does not make it: a texture of the
    // screen's size takes the main thread some milliseconds to make, and the rasteriser more to fill first.
    Picture shadedAhead;
    bool wantsShadedAhead = false;
    Damage::Box shadedAheadSize;
    // A texture of the screen's size that no picture holds yet, kept for the next picture that wants one, such as what
    // lies under the next shade: made between frames, while nothing covers the screen and while a dialog or two show,
    // for one opened over them. Making one takes the main thread some milliseconds, as the driver clears memory new to
    // the process, which the frame of the tap that opens a dialog would otherwise spend. Under more covers than that,
    // which is rare, none is kept, as each holds a screen's worth of memory.
    Picture spare;
    bool wantsSpare = false;
    Damage::Box spareSize;
    static constexpr size_t mostCoversSpared = 3;
    // So too a texture for the picture of a dialog about as large as the screen, such as the store's panel, in the
    // screen's size class: made between frames while no dialog is kept as a picture, and while a dialog or two show,
    // for one opened over them that is not much smaller, so that the frame of the tap that opens one makes none.
    Picture panelSpare;
    bool wantsPanelSpare = false;
    static constexpr int shadedTile = 32;
    // Once nothing over the shade has changed for so many frames, the shaded picture is given back.
    static constexpr int shadedFramesStill = 30;

    // How a run is drawn this frame: the corners of its picture on the screen (none while it is not shown yet), and
    // where the picture changed on the screen; or piece by piece with the rest of the list, without its picture.
    struct Shown {
        std::optional<std::array<Painter::Vertex, 4>> corners;
        std::vector<Damage::Box> changed;
        bool asPieces = false;
    };
    // The list with the runs of the nodes that move as a whole each drawn as one picture in a single batch, the index
    // of each such batch with where its picture changed on the screen, and the batches that the covers begin.
    struct MovedWhole {
        DrawList list;
        std::vector<std::pair<size_t, std::vector<Damage::Box>>> changed;
        // The node of each such batch.
        std::vector<const Node*> roots;
        std::vector<size_t> covers;
    };

    std::optional<MovedWhole> drawWholes(SDL_Renderer* renderer, const Painter& painter, Damage::Box screen, bool whole,
                                         Damage::Pace pace);
    std::optional<Shown> drawRun(SDL_Renderer* renderer, const Painter& painter, Lifted& run,
                                 const Painter::Whole& drawn, Damage::Box screen, bool whole, Damage::Pace pace,
                                 double& bandPixelsLeft);
    // With what showing the picture fills in the frame that draws its last band, and what this frame carries beside
    // the band, such as making the picture's texture, in pixels filled. With `allOrNone`, a picture begun now that the
    // band would not draw whole is not drawn at all.
    // With `next`, a band drawn at the end of the frame in which a shade came, which the next frame is to finish:
    // what that one fills beside the picture and in showing it, and what this one has filled, in pixels.
    struct NextFrame {
        double beside = 0;
        double showing = 0;
        double filledNow = 0;
    };
    bool drawBand(SDL_Renderer* renderer, Lifted& run, const DrawList& list, Damage::Pace pace, double& pixelsLeft,
                  double showing = 0, double carried = 0, bool allOrNone = false, const NextFrame* next = nullptr);
    // Draws those bands, in as much as the frame leaves of a rising frame's budget.
    void spreadOverTheTap(SDL_Renderer* renderer, Damage::Box screen);
    void drawAhead(SDL_Renderer* renderer, Lifted& run, double& pixelsLeft);
    // Draws the part of the list in the box, cut into pieces around what the whole list's opaque shapes hide.
    void drawInPieces(SDL_Renderer* renderer, const DrawList& whole, const DrawList& part,
                      const std::vector<Painter::Vertex>& vertices, const Damage::Box& box);
    // Leaves the rest of the run's new picture, as placed in it, to be drawn after the frame.
    void putOff(Lifted& run, const DrawList& list, Damage::Pace pace);
    std::optional<std::vector<Damage::Box>> drawFrame(SDL_Renderer* renderer, const Painter& painter,
                                                      Damage::Box screen, bool whole, Damage::Pace pace);
    // Draws ahead into the new pictures that wait for what they show, as far as those pixels go; with `waitedBefore`,
    // only into those that waited in an earlier frame too. Without, also the bands of those left for after the frame.
    void drawPicturesAhead(SDL_Renderer* renderer, double pixelsLeft, bool waitedBefore);
    // Whether the frame shows nothing new after drawing much of the pictures shown already anew, which the next frame
    // shows; notes where each changed for it.
    bool holdsShowing(const MovedWhole& moved, bool whole, size_t coverCount, size_t wereUnder);
    // Whether the picture of that run still has something to draw ahead.
    bool isAheadLeft(const Node* root) const;
    // Gives up the pictures of the runs that are gone, keeping the texture of one for the next dialog's picture where
    // none is kept for it.
    template <typename IsGone>
    void giveUp(const IsGone& isGone, Damage::Box screen);
    bool drawInto(SDL_Renderer* renderer, Picture& picture, Damage::Box screen, bool inSizeClass = false);
    bool makeTexture(SDL_Renderer* renderer, Picture& picture, Damage::Box screen, bool inSizeClass = false);
    // Whether drawing the picture into that room would make its texture, none of its size being at hand.
    bool makesTexture(const Picture& picture, Damage::Box screen, bool inSizeClass = false) const;
    bool servesSize(const Picture& picture, int width, int height, bool inSizeClass) const;
    // A cover came over the others: what the frame shows lies under it now. Returns whether the screen still shows it.
    bool keepUnder(SDL_Renderer* renderer, Damage::Box screen);
    // The screen read back into the target's texture, where the driver cannot copy it there itself.
    bool readScreenBackInto(SDL_Renderer* renderer, const Picture& target, Damage::Box screen);
    // Before the picture under the cover that came is drawn into in the boxes given, or once it is drawn, it takes
    // what the screen shows outside them.
    void takeScreenOutside(SDL_Renderer* renderer, const Picture& target, const std::vector<Damage::Box>& boxes,
                           Damage::Box screen);
    // The topmost cover went: what lay under it is shown again. Returns whether the frame now shows it whole.
    bool showUnder(SDL_Renderer* renderer, Damage::Box screen);
    // Where the topmost cover went while the picture first drawn over it still shows, the batch of that picture, which
    // covers what lies under it from now on; the end of the list in the frame in which the picture goes too.
    std::optional<size_t> standInCover(const MovedWhole* moved, const std::vector<size_t>& covers, size_t end);
    // The frame takes over what lay under the last cover, to be drawn where it changed.
    Uncovered uncover(SDL_Renderer* renderer, const DrawList& list, Damage::Box screen, Damage::Pace pace);
    // Once the frame is drawn where that changed, copies the rest of what the frame still showed of the cover's part
    // from the picture, and adds it to the boxes that changed.
    void showUncovered(SDL_Renderer* renderer, Uncovered uncovered, std::vector<Damage::Box>& boxes);
    // Notes under each cover the node whose picture is drawn first over it.
    void noteFirstAbove(const MovedWhole* moved, const std::vector<size_t>& covers);
    // Also in the boxes given. A clear picture starts clear, the others with the background.
    std::vector<Damage::Box> redraw(SDL_Renderer* renderer, Picture& picture, const DrawList& list,
                                    const Damage::Box& screen, bool whole, Damage::Pace pace,
                                    const std::vector<Damage::Box>& alsoChanged = {}, bool isClear = false,
                                    std::span<const DrawList::Opaque> over = {});
    // What changed in the picture since the list it was last drawn from; and the picture drawn in those boxes, from the
    // vertices given or else those that its damage keeps.
    std::vector<Damage::Box> changesIn(SDL_Renderer* renderer, Picture& picture, const DrawList& list,
                                       const Damage::Box& screen, bool whole, Damage::Pace pace,
                                       const std::vector<Damage::Box>& alsoChanged = {},
                                       std::span<const DrawList::Opaque> over = {});
    void redrawIn(SDL_Renderer* renderer, Picture& picture, const DrawList& list, const Damage::Box& screen,
                  const std::vector<Damage::Box>& boxes, bool isClear = false,
                  const std::vector<Painter::Vertex>* drawnVertices = nullptr);
    // The frame drawn in the boxes from the scene left undrawn under the only cover, and what lies over the cover.
    void drawSceneOnto(SDL_Renderer* renderer, const DrawList& above, const std::vector<Damage::Box>& boxes,
                       const Damage::Box& screen);
    // The scene left undrawn so drawn into its picture after all.
    void keepScene(SDL_Renderer* renderer, const Damage::Box& screen);
    // The target is the source with the list drawn over it, in the boxes; where it shows the source already but for
    // some boxes, the source is copied only into those.
    // The box that is the whole of the target, where a shade over all of it can be drawn with the source at once.
    void composeOver(SDL_Renderer* renderer, Picture& target, const Picture& source, const DrawList& above,
                     const std::vector<Damage::Box>& boxes, const std::vector<Damage::Box>* sourceChanged,
                     const Damage::Box& whole);
    // The target cleared to the shade's colour and the source shaded over it in the boxes given, which what is drawn
    // over the shade must fill wherever they leave out.
    bool shadeOnce(SDL_Renderer* renderer, const Picture& source, const Painter::Vertex& shade,
                   std::span<const Damage::Box> copied);
    // Draws the target in the boxes with what lies over the shade, from the source kept shaded where that costs less
    // than the source and the shade over it; the source changed in `sourceChanged`, and what is over the shade in
    // `changedOver`. False, having drawn nothing, where the target is better drawn without it.
    bool composeShaded(SDL_Renderer* renderer, Picture& target, Shaded& kept, const Picture& source,
                       const Painter::Vertex& shade, const DrawList& above, const std::vector<Damage::Box>& boxes,
                       const std::vector<Damage::Box>& sourceChanged, const std::vector<Damage::Box>& changedOver,
                       const Damage::Box& screen);
    void releaseShaded(Shaded& kept);
    // The source shaded whole into the picture kept shaded, as the shade once over the whole screen draws it, between
    // frames where the time left holds it. Gives the pixels filled.
    int64_t shadeAhead(SDL_Renderer* renderer, Shaded& kept, const Picture& source, double pixelsLeft);
    // The pieces to draw the box in, cut around what the list hides in it, deeper where it is drawn whole; the software
    // renderer cuts the stretched pictures that reach across a piece's edge at whole texels, so it is given fewer
    // edges: the box is cut once.
    std::vector<Damage::Box> piecesIn(SDL_Renderer* renderer, const DrawList& list, const Damage::Box& box,
                                      bool isWhole = false);
    void drawBatches(SDL_Renderer* renderer, const DrawList& list, const std::vector<Painter::Vertex>& vertices,
                     const Damage::Box* box = nullptr, size_t leftOut = 0);

    SDL_Color background;
    // The frame is what the screen shows: a texture, or with no texture the screen itself.
    Picture frame;
    // What lies under each cover, the lowest first: the scene under it, or the picture under the cover below with
    // what lies between the two drawn over it.
    std::vector<Picture> unders;
    // The picture under a cover that came over another in this frame, which is to take what the screen shows but where
    // the frame draws it anew: the dialog below that still rises over half of the screen draws all of it anew.
    std::optional<size_t> takesScreen;
    bool isScreen = false;
    // Whether the frame shows just what lies under the topmost cover, nothing being drawn over it.
    bool showsOnlyUnder = false;
    Shaded shaded;
    // In a frame in which the scene under the only cover, unshaded, changed over most of the screen, the scene that is
    // drawn onto the frame itself instead of into its picture, which keeps an older one meanwhile.
    std::optional<DrawList> sceneUnkept;
    // Likewise, while a dialog opened over another lies over what the one below draws, such as a dialog opened over one
    // that still fades in, what lies under the shade below, drawn into the picture under the topmost shade.
    Shaded shadedBelow;
    // One for each node that moves as a whole, such as each open dialog's panel, in the order drawn.
    std::vector<Lifted> lifted;
    // Whether the renderer can draw such a picture over the rest, once asked.
    std::optional<bool> keepsWholes;
    bool drawsBySoftware(SDL_Renderer* renderer);
    std::optional<bool> bySoftware;
    // A batch's vertices with its stretches cut to the box drawn in, for the software renderer.
    std::vector<Painter::Vertex> narrowed;
    // The size of the screen that the frame was last drawn on, and of the one that the list was last drawn for.
    Damage::Box shownSize;
    Damage::Box drawnFor;
    std::vector<int> reaching;
    std::vector<const Node*> runsLeftOut;
    // The runs whose pictures are drawn ahead before the next frame, and what draws them.
    std::vector<const Node*> aheadNow;
    SDL_Renderer* aheadRenderer = nullptr;
    // The pixels that the frame fills drawing new pictures, and those that the last one filled beside them.
    int64_t filledByNewPictures = 0;
    int64_t newPicturesFilled = 0;
    double lastFilledBeside = 0;
    // The covers that the frame before drew: a cover that comes is one more than those. The pictures under covers
    // that the frame found, before those of the covers that came in it.
    size_t coversBefore = 0;
    size_t undersBefore = 0;
    // What the frame before showed drawn anew.
    int64_t lastChanged = 0;
    // What the frame filled drawing the pictures of what moves as a whole, what the last filled beside them, in
    // showing them and the rest, and what it filled drawing those shown already anew.
    int64_t filledByPictures = 0;
    double lastFilledShowing = 0;
    double lastRedrawn = 0;
    std::optional<std::vector<const Node*>> leavesOnly;
    bool countsFilled = false;
    bool notesResampled = false;
    std::vector<Damage::Box> resampledBoxes;
    int64_t filled = 0;
    // What the screen showed that the draw copied into the picture under a cover that came, on the graphics card, and
    // what it had given the driver to fill before, which the copy waits for.
    int64_t copiedFromScreen = 0;
    std::optional<int64_t> filledBeforeCopy;
    int draws = 0;
    int64_t readBack = 0;
    bool copiesOnCard = false;
};
