#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/render/Fonts.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/PictureWorkers.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

class Node;
struct PlacedNode;

// What a graphic drew, and all that it drew from: while none of it changed, the same steps are taken again. The
// graphic holds it, so that the painter finds it without looking it up.
struct DrawnShapes {
    // One step of what a graphic drew: a shape, the start of a box over the whole canvas, or a rectangle that a
    // shape drawn before hides.
    struct Step {
        enum class Kind : uint8_t { Shape, Cover, Hidden };
        Kind kind = Kind::Shape;
        bool isOpaque = false;
        SDL_Texture* page = nullptr;
        // A shape's vertices among those kept; for a hidden rectangle, the step of the shape that hides it.
        int first = 0, count = 0;
        // What a shape covers, with the pixels that its smoothing reaches; the hidden rectangle.
        Rect bounds;
        // The hidden rectangle as it lies on the node.
        Rect onNode;
        // While it is drawn, where the shape went in the list.
        int at = -1;
    };
    struct Used {
        uint64_t key;
        const Atlas::Region* region;
        SDL_Texture* page;
        Rect uv;
    };

    // The painter that drew it; none yet.
    uint64_t drawer = 0;
    uint64_t revision = 0;
    Affine transform;
    Rect box, clip, canvas;
    Vec2 origin{0};
    float alpha = 0, scale = 0, runAlpha = 0;
    bool inRun = false;
    // Only what was drawn whole, with every picture and glyph in place, is drawn again.
    bool isWhole = false;
    // The pictures and glyphs as the atlas held them, and the textures drawn from with the content they had. While the
    // atlas's layout is the one seen when they were last looked up, they are where they were.
    std::vector<Used> used;
    uint64_t atlasLayout = 0;
    std::vector<std::pair<const Texture*, uint64_t>> textures;
    std::vector<Step> steps;
    std::vector<DrawList::Vertex> vertices;
    // Beside each vertex, inside a run, its opacity unfaded.
    std::vector<uint8_t> unfaded;
    // Beside each vertex, where it lies on the node: a graphic that only moved, grew or turned is placed again from
    // them, as drawing it anew would place it. Only while every shape went whole onto the canvas or lay wholly beyond
    // the clip, none cut by the clip or split, and none covered the canvas.
    std::vector<Vec2> onNode;
    bool placesWhole = true;
    // Where on the node lie the shapes left out as wholly beyond the clip, which must stay beyond it.
    std::vector<Rect> beyondClip;
    // The boxes on the node that were asked whether they cover the canvas and did not, and the opaque rectangles on
    // it that hid no pixel, which must stay so.
    std::vector<Rect> shortOfCanvas, hidingNothing;
};

// Gathers what graphics draw into as few batches of triangles as their pages allow.
class Painter : public DrawList {
public:
    using Source = Atlas::Region;
    // A corner of a shape: where it is on the node, and where on its source, as fractions from the top left.
    struct Corner {
        Vec2 position;
        Vec2 fraction;
        Color color;
    };
    // A rounded rectangle; with a `ring` only its edge, with a `blur` a soft shadow of it.
    struct Shape {
        float radius = 0, ring = 0, blur = 0;
    };

    // A run of batches drawn for a node that moves as a whole, and everything under it, unless it grows or
    // turns: where the node stands on the canvas in whole pixels, how far it is faded, the opacity of each of the run's
    // vertices as it would be unfaded, whether it has stood still for a few scenes, and whether it stood elsewhere or
    // was faded otherwise in the scene before (not so in the first scene it is drawn in).
    struct Whole {
        const Node* root = nullptr;
        size_t firstBatch = 0, endBatch = 0;
        Vec2 origin{0};
        float alpha = 1;
        std::vector<uint8_t> unfaded;
        bool isSettled = false;
        bool hasMoved = false;
        // Whether this scene is the first to draw it, over a shade, as a dialog's first frame does: its picture is
        // begun there and not shown, however opaque it stands, so that its new pictures and glyphs may come later. Not
        // with the software renderer, which draws every dialog piece by piece, whole in each frame.
        bool isOpening = false;
        // Where, in the painter's vertices, the shapes that may have been drawn after one left out for a later frame
        // begin: what lies before, from the run's first vertex on, is drawn as it will be once all has come. None
        // where the run left nothing out.
        std::optional<int> leftOutFrom;
        // Where the nodes that left those shapes out lie on the screen, in pixels, as far as their clips show them:
        // what comes later lies there.
        std::optional<Rect> leftOutReach;
    };

    // A picture as the atlas takes it.
    struct Prepared {
        Bitmap bitmap;
        std::optional<Atlas::Coverage> coverage;
        // Whether the bitmap has the rim that a shared page gives it already, added by the picture thread that
        // prepared it, so that the frame that puts it on the page does not copy it again.
        bool rimmed = false;
    };

    // Its glyphs are kept in its own cache, or in the window's, which is made before the graphics driver has started.
    Painter(Atlas& atlas, bool forSoftware);
    Painter(Atlas& atlas, bool forSoftware, GlyphCache& glyphs);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The painter of the window that draws; null before it has drawn.
    static Painter* active();
    // How a glyph is known on the atlas's pages.
    static uint64_t glyphKey(char32_t code, const GlyphCache::Style& style);

    // Paints the whole scene, with the canvas's centre at that pixel. So that a dialog's first frame stays short, new
    // pictures and glyphs that are still fading in may be left for the next frames, unless it is `patient`.
    // Returns whether nothing was left out.
    bool paintScene(Vec2 center, float pixelsPerUnit, bool patient);
    // Whether the last scene painted left nothing out.
    bool isComplete() const { return complete; }
    // Whether what the last scene left out has all come since, so that the same scene painted again would leave
    // nothing out.
    bool hasAllItLeftOut() const { return !complete && wanted.empty() && wantedGlyphs.empty() && !skippedGlyphs; }
    // Between frames, once all that the last scene left out has come: paints the same scene again, whole, shows it to
    // `look`, such as the picture of a dialog that waited for its own, which can then be begun from all of it, and
    // leaves the painter as the last frame left it, its list and what the next frame weighs it against.
    void paintAgain(const std::function<void(const Painter&)>& look);
    // How many graphics the last scene drew again from what they drew before, as nothing they draw from changed.
    int graphicsKept() const { return keptGraphics; }
    // In pixels, how far the graphic that moved furthest since it was last drawn went.
    float longestStep() const { return longest; }
    void forgetDrawnShapes() { drawer = nextDrawer(); }
    // Below this opacity, or in the first scene of a dialog that moves as a whole, new pictures and glyphs may come in
    // a later frame.
    static constexpr float stillFaint = 0.5f;

    // The picture at a fineness that suits the size it is drawn at.
    Source sourceOf(const Sprite& sprite, Vec2 drawnSize, Gray gray);
    // Prepares a picture of a screen not yet shown, as it will be drawn at that size, on the picture threads behind
    // all other work, and puts it where the pictures shown now leave room on the atlas's pages, so that the screen's
    // first frame finds it there. One that would need a page of its own, or a new page, is left, and so is all beyond
    // a quarter of a page of pictures prepared ahead and not yet drawn, or beyond what leaves half a page free. A
    // picture that several screens show, such as the rays behind every offer and reward, is worth more than one that a
    // single screen shows, which should not take its room first: asked for by the third screen, it goes ahead from a
    // quarter of a page of its own, while a quarter of a page stays free. Once a picture prepared ahead is drawn, or
    // is no longer on the pages, its share comes back, and the pictures refused for want of it are asked for again
    // between frames, the latest asked for first, as they belong to what shows now, such as the hidden pictures of the
    // layer just opened, so that a player who opens one dialog after another finds the later ones prepared too.
    void prepareAhead(const SpritePtr& sprite, Vec2 drawnSize);
    // The screen whose pictures `prepareAhead` is asked for from now on, so that each screen counts once for each
    // picture; null for none, when no picture is counted.
    void preparesAheadFor(const void* screen) { screenAhead = screen; }
    // The same for what a rounded box of that size and shape is drawn from.
    void prepareShapeAhead(const Rect& box, Shape shape);
    // The pictures being prepared ahead that the threads have not finished, or that have not been collected.
    size_t picturesAhead() const { return ahead.size(); }
    // Whether pictures prepared ahead or held are still on the picture threads, or held ones still to go to the card:
    // work that the time between frames has yet to do.
    bool hasWorkAhead();
    // A large picture that a screen about to be shown draws at once, such as its backdrop, and its size there.
    struct Held {
        SpritePtr sprite;
        Vec2 drawnSize;
        // Or what a rounded box is drawn from, held by `holdShape`: its radius in pixels, its ring and its blur.
        struct Disc {
            int radiusPixels, ring, blur;
        };
        std::optional<Disc> disc;
        // As the picture is drawn: grey, such as a locked room's, or in its own colours.
        Gray gray = Gray::None;
    };
    // Keeps the picture ready for as long as the hold lives: prepared on the picture threads behind all other work,
    // put on a page of its own and sent to the card a band at a time between frames (`workAhead`), so that the
    // screen's first frame finds it there and sends none of it. One that fits a shared page is put on one and sent
    // whole between frames, where the time left allows, whatever room it takes: it is shown soon.
    std::shared_ptr<const Held> hold(SpritePtr sprite, Vec2 drawnSize, Gray gray = Gray::None);
    // The same for what a rounded box of that size and shape is drawn from, which shares a page.
    std::shared_ptr<const Held> holdShape(const Rect& box, Shape shape);
    // Whether a picture so held is on the card whole, or is not one that is held ahead at all.
    bool isSent(const Held& held);
    // Whether the picture drawn at that size, unfaded and in its own colours or greyed so, stands on the atlas's pages
    // now, where a frame that draws it finds it.
    bool isOnThePages(const Sprite& sprite, Vec2 drawnSize, Gray gray = Gray::None) const;
    // The work of the pictures held, for as long as there is time for it before that moment.
    void workAhead(std::chrono::steady_clock::time_point until);
    // Whether the picture, drawn at that size, goes onto a page of its own.
    bool takesAPageOfItsOwn(const Sprite& sprite, Vec2 drawnSize) const;
    // A picture large enough that decoding it takes a few milliseconds.
    static bool decodesLong(const Texture& texture);
    // A screen that opens now shows that picture at that size, in canvas units: unless it is on the pages already, in
    // any size, it is prepared as large as that takes at once, as urgent work, so that the frame that draws it, which
    // would otherwise begin preparing it then, finds it ready or nearly so. What the next frame painted does not take
    // is let go.
    void prepareSoon(const Sprite& sprite, Vec2 drawnSize);
    // Between frames: the pictures that the threads have finished since, those wanted and those prepared ahead, go
    // onto the atlas's pages and to the graphics card now, as far as a frame would take them, so that the frames
    // that show them do neither; so do the glyphs that a faint dialog left for later. The glyphs of the styles found as
    // the game started are begun then.
    void sendAhead();
    // Between frames: the glyphs of the text in that style that the picture threads have drawn go onto the atlas's
    // pages where those have room for them, and to the graphics card, so that the frame that first shows the text, such
    // as a dialog's whose tap is likely to come, puts none of them there nor sends them. Gives whether none of them is
    // still being drawn, so that those may be put there at a later time between frames.
    bool putGlyphsAhead(std::u32string_view codes, const TextStyle& style, float outline);
    // Whether each glyph of the text in that style stands on the atlas's pages now.
    bool hasGlyphsOnThePages(std::u32string_view codes, const TextStyle& style, float outline) const;
    // Waits, until that moment at most, for the wanted pictures and glyphs that the picture threads are still
    // preparing, such as those of a dialog that the frame before opened and that waits for the last of them; gives
    // whether any of them were finished, so that the time left before the next frame puts them on the pages instead
    // of that frame.
    bool awaitWanted(std::chrono::steady_clock::time_point until);
    // The bytes of new pictures that a frame puts on the atlas's pages at most, besides those that it cannot go
    // without: what is faint waits for the rest a frame more, and the time between frames takes what it can. Those
    // that it shows have a larger share than those prepared ahead: a faint dialog is drawn only once all of its
    // pictures have come, in the frame that takes the last, which it has left out so far and which is light. A
    // megabyte takes some 0.45 ms to put on a page and 0.3 to send, where a picture left for the next frame puts off
    // the whole dialog by a frame.
    static constexpr int64_t bytesCopiedAFrame = 2 << 20;
    static constexpr int64_t bytesWantedAFrame = 8 << 20;
    void quad(const Source& source, const Rect& box, const Color& color, const Rect& part = {{0, 0}, {1, 1}});
    // Keeps the corners `border` large and stretches the rest. `cut` is the same border as fractions of the source.
    void sliced(const Source& source, const Rect& box, const Insets& border, const Insets& cut, const Color& top,
                const Color& bottom);
    // The corners of a convex shape, in order.
    void polygon(const Source& source, std::span<const Corner> corners);
    // What of its middle lies inside `hidden`, under something opaque drawn over it, is left out.
    void roundedBox(const Rect& box, Shape shape, const Color& top, const Color& bottom,
                    const std::optional<Rect>& hidden = std::nullopt);
    // The part of a rounded box that is drawn solid: its middle, inside the rounding of its corners. None for a ring.
    std::optional<Rect> solidMiddle(const Rect& box, Shape shape) const;
    // Whether what is drawn now in colours of that opacity hides what lies under it, in the picture it is drawn into.
    bool hidesBelow(const Color& top, const Color& bottom) const;
    // The opacity that what is drawn now has in the picture it is drawn into: in a run kept as a picture of its own,
    // which is drawn unfaded and faded as a whole, its opacity within the run.
    float alphaInPicture() const;
    // A box that covers the whole canvas, such as the shade behind a dialog, begins a batch of its own. What lies
    // under the topmost one may then be kept as a picture while only what is above it changes. One of that opacity
    // short of solid is a shade.
    void mayCoverCanvas(const Rect& box, float opacity = 1);
    // Whether the box, placed as what is drawn now, covers the whole canvas.
    bool coversCanvas(const Rect& box) const;
    // The batch with which the topmost box over the whole canvas begins.
    std::optional<size_t> coverBatch() const { return covers.empty() ? std::nullopt : std::optional(covers.back()); }
    // The batches with which the boxes over the whole canvas begin, the lowest first.
    const std::vector<size_t>& coverBatches() const { return covers; }
    // The runs of the nodes that move as a whole, in the order drawn.
    const std::vector<Whole>& keptWholes() const { return wholes; }
    // With the pen on the baseline.
    void glyph(char32_t code, const TextStyle& style, float outline, Vec2 pen, const Color& color);
    // The glyphs of one pass over a text, between these two, are drawn a page at a time where they all have one
    // colour: laid over one another in one colour they blend alike in any order, and a text whose glyphs came onto
    // two pages then costs two draw calls, not one for every change of page along its line.
    void beginGlyphs();
    void endGlyphs();

    static Color grayed(const Color& color, Gray gray);

    // From the node being painted to the canvas.
    Affine transform;

private:
    using Step = DrawnShapes::Step;

    // A picture that is being decoded on another thread.
    struct Wanted {
        std::future<Prepared> bitmap;
        bool isUrgent = false;
        // Whether it was held ready ahead (`hold`), and so is likely finished already, outside the first scene of a
        // dialog that moves as a whole: that one's picture is begun between the frames from all that it waited for.
        bool wasHeld = false;
    };

    // Where a node that moves as a whole stood, for how many scenes it has stood so, whether it grew or turned, and
    // whether it moved or faded since the scene before.
    struct Placement {
        Affine transform;
        float alpha;
        int stillScenes;
        bool isTurned;
        bool hasMoved = false;
    };

    static uint64_t nextDrawer();
    void paintOnce();
    void fetchAhead(std::span<const PlacedNode> list, size_t at);
    // Draws the graphic, again as it drew before where nothing it draws from changed.
    void paintGraphic(Graphic& graphic, const Rect& box);
    bool drawsAsBefore(DrawnShapes& before, const Graphic& graphic, const Rect& box);
    // Whether only where it stands changed since, and places what it drew where drawing it anew would if so.
    bool placesAsBefore(DrawnShapes& before, const Graphic& graphic, const Rect& box);
    // Whether the pictures and glyphs that it drew from are where they were, keeping them in the atlas if so.
    bool findsWhatItDrewFrom(DrawnShapes& before);
    void drawAgain(const DrawnShapes& before);
    // Notes that what is being drawn drew from that picture or glyph, as the atlas holds it.
    void drewFrom(uint64_t key, const Source& region);
    // Begins a run where the placed node moves with a node other than the last one's, ending the last run.
    void runWith(const PlacedNode& placed);
    // Where the node that the placed one moves with stands, once a scene; null for none.
    const Placement* placementOfWhole(const PlacedNode& placed);
    void endRun();
    // Moves the finished pictures to the atlas, waiting for the urgent ones, and takes their bytes from those left.
    // Returns whether there were any.
    bool collectWanted(int64_t& bytesLeft);
    // Puts a prepared picture on the atlas, with the rim it was given or without.
    const Atlas::Region& put(uint64_t key, Prepared made);
    // Whether a picture of that many pixels, at so many halvings, goes on a shared page, and so is best prepared with
    // the rim that the page gives it.
    bool shares(int width, int height, int halvings) const;
    // Moves the pictures prepared ahead that are finished to the atlas, while it has room for them and bytes are left.
    void collectAhead(int64_t& bytesLeft);
    // The wanted pictures and then those prepared ahead, as far as `bytesLeft` of the wanted share goes.
    void collectFinished(int64_t& bytesLeft);
    // What became of a picture asked for ahead.
    enum class Asking { Started, NotNeeded, Refused };
    Asking startAhead(const Sprite& sprite, Vec2 drawnSize);
    // Whether the picture of that key and size may be prepared ahead, and counts it against its share if so.
    bool mayPrepareAhead(uint64_t key, int width, int height, bool isShared = false);
    // The share of a picture prepared ahead comes back, as it is drawn now or has left the pages.
    void giveBackShare(uint64_t key);
    // Between frames: the shares of the pictures prepared ahead that have left the pages come back, and, where any
    // share came back, the pictures refused before are asked for again, as far as it goes.
    void renewAhead();
    // Counts the screen that asks for the picture ahead, and returns whether enough screens have for it to be shared.
    bool isSharedAhead(uint64_t key);
    // The disc, ring or soft spot that rounded boxes are drawn from, drawn now unless what it is drawn for is faint,
    // when the picture threads draw it for a later frame: null until then.
    const Source* discOf(int radiusPixels, int ring, int blur);
    // The work of a rounded box's shape that is held (`workAhead`): its key noted among those held, and the shape
    // drawn on the picture threads and put on a shared page once it is drawn and the time left allows. Whether it was
    // put there now.
    bool workOnShapeAhead(const Held::Disc& disc, std::vector<uint64_t>& heldKeys,
                          std::chrono::steady_clock::time_point until);
    static uint64_t discKeyOf(const Held::Disc& disc);
    int halvingsFor(const Sprite& sprite, Vec2 drawnSize) const;
    // Waits for the glyphs asked for, and moves them to the atlas. Returns whether there were any.
    bool collectGlyphs();
    // The same for those that the threads have drawn by now, without waiting for the rest.
    void collectFinishedGlyphs();
    void putGlyph(uint64_t key, GlyphCache::Drawn made);
    bool mayComeLate() const;
    // Notes that the run being painted left a shape out here, for a later frame.
    void leavesOut();
    // The whole of a picture with clear parts, cell by cell, leaving those out.
    void quadByCells(const Source& source, const Rect& box, const Color& color);
    // The part of the picture given, as fractions from its top left, stretched over the box.
    void quadOf(const Source& source, const Rect& box, const Color& color, const Rect& part);
    void middleAround(const Source& source, const Rect& cell, const Rect& cut, const Color& upper, const Color& lower);
    void emitInPieces(const Source& source, const std::vector<Corner>& corners, const Rect& bounds);
    void emit(const Source& source, std::span<const Corner> corners);
    // Where a corner at that place on the canvas goes in pixels; defined where the painter's files share it.
    inline Vec2 pixelOf(Vec2 onCanvas) const;
    // Where the corners lie together.
    static Rect boundsOf(std::span<const Corner> corners);
    // Whether a shape of those bounds on the canvas is drawn in pieces.
    bool isSplit(const Rect& bounds) const;
    // The hidden rectangle in pixels of that rectangle of the node, where it hides any.
    std::optional<Rect> hiddenPixels(const Rect& onNode) const;
    // Puts a shape into its batch: its vertices, and beside them inside a run their opacities unfaded.
    void place(SDL_Texture* page, std::span<const Vertex> made, std::span<const uint8_t> unfaded, const Rect& bounds,
               bool isOpaque);
    void keepIfOpaque(std::span<const Vertex> made, int at);
    void keepOpaque(const Rect& onNode, int vertex);

    Atlas& atlas;
    bool splitsLargeShapes;
    // SDL's software renderer leaves a row or a column undrawn where two shapes meet between whole pixels, such as the
    // pieces of a panel or the halves of a shape too large for it: there every corner stands on a whole pixel.
    bool cornersOnPixels;
    // The pixels across the middle of a disc that rounded boxes stretch. SDL's software renderer copies an upright
    // rectangle of the page in whole texels, starting each side at the texel that its coordinate falls in, and
    // stretches them over the pixels drawn: under a clip that cuts it, it takes the whole texels of the part inside and
    // stretches those anew. There a disc holds one spare pixel, so that its corners are copied texel for texel and its
    // middle is a single texel, both of which a clip cuts as it would the picture uncut; elsewhere two, half of each
    // drawn with the corner beside it, so that smoothing between texels reads white at the corners' inner ends.
    int discSpare() const { return cornersOnPixels ? 1 : 2; }
    PictureWorkers& workers = PictureWorkers::shared();
    OrderedMap<uint64_t, Wanted> wanted;
    OrderedMap<uint64_t, std::future<Prepared>> ahead;
    std::vector<std::weak_ptr<const Held>> holds;

    OrderedMap<uint64_t, std::future<Prepared>> heldAhead;
    // Prepared since the screen that shows them opened, until the end of the next frame painted.
    OrderedMap<uint64_t, std::future<Prepared>> soon;
    std::unordered_set<uint64_t> untakenSoon;
    // The pixels of the pictures prepared ahead that no frame has drawn yet, and of those of them that several screens
    // show; and each such picture's pixels, and which share it counts against.
    int64_t pixelsAhead = 0;
    int64_t sharedPixelsAhead = 0;
    struct Share {
        int64_t pixels = 0;
        bool isShared = false;
    };
    std::unordered_map<uint64_t, Share> undrawnAhead;
    // The pictures refused ahead for want of a share, in the order asked for, with the screen that asked; asked for
    // again, the latest first, once a share has come back.
    struct Refused {
        uint64_t key = 0;
        std::weak_ptr<const Sprite> sprite;
        Vec2 drawnSize{0};
        const void* screen = nullptr;
    };
    std::vector<Refused> refusedAhead;
    std::unordered_set<uint64_t> refusedKeys;
    bool shareCameBack = false;
    // How many screens have asked for each picture ahead, and the last of them.
    struct Asked {
        int screens = 0;
        const void* last = nullptr;
    };
    std::unordered_map<uint64_t, Asked> askedAhead;
    const void* screenAhead = nullptr;
    OrderedMap<uint64_t, std::future<GlyphCache::Drawn>> wantedGlyphs;
    std::optional<GlyphCache> ownGlyphs;
    GlyphCache& drawnGlyphs;
    int newGlyphs = 0;
    bool isPatient = false;
    bool complete = true;
    bool skippedGlyphs = false;
    // Whether a glyph that the frame waits for was asked for by what is not faint.
    bool hasUrgentGlyphs = false;
    Vec2 canvasCenter{0};
    float scale = 1;
    float alpha = 1;
    Rect clip;
    // The box of the node whose graphics are painted now, on the node.
    Rect nodeBox;
    Rect canvas;
    std::vector<size_t> covers;
    // Whether the topmost cover is a shade, over which a dialog opens.
    bool isShaded = false;
    std::vector<Whole> wholes;
    std::optional<Whole> run;
    // How far the run is moved so that it stands on whole pixels, in pixels.
    Vec2 runNudge{0};
    std::unordered_map<const Node*, Placement> placements, placedNow;
    bool startsBatch = false;
    // The first batch that a shape may join out of turn: none before the last one begun on purpose.
    size_t joinableFrom = 0;
    // What the shapes of the last batch cover, in pixels, each apart up to so many.
    std::vector<Rect> lastShapes;
    static constexpr size_t mostShapesApart = 16;
    // A shape joins the batch before the last only when that moves no more of the last one's vertices than this.
    static constexpr int mostVerticesJumped = 256;
    // The glyphs of the pass being drawn, until it ends.
    struct GlyphAt {
        Source source;
        Rect box;
        Color color;
    };
    std::vector<GlyphAt> pendingGlyphs;
    bool gathersGlyphs = false;
    std::vector<Vertex> shape;
    std::vector<int> shapeIndices;
    std::vector<uint8_t> shapeAlphas;
    // Whether the middle of a sliced picture is left out, as it is clear, or what of it lies there, as it is hidden.
    bool leavesMiddle = false;
    std::optional<Rect> hiddenMiddle;
    // How far in from the edges of a sliced picture its middle is wholly opaque in its colour, if it is.
    float fillRim = 0;
    // The radius of the rounding of such a box's corners.
    float fillRadius = 0;
    // Whether the next shape is opaque in its colour; where the last went, and the middle row's and column's.
    bool isOpaqueShape = false;
    int lastEmitted = -1;
    // The first vertex of the shapes placed since a picture began, which a picture drawn in pieces places in turn.
    int earliestPlaced = 0;
    int middleRowFrom = -1, middleColumnFrom = -1;
    std::vector<Corner> onCanvas;
    std::vector<Corner> spare;
    // Tells what this painter drew from what another drew, or from what it drew before it forgot all.
    uint64_t drawer = nextDrawer();
    // What the graphic being drawn now drew.
    DrawnShapes* drawing = nullptr;
    int keptGraphics = 0;
    float longest = 0;
    std::vector<int> placedAt;
    std::vector<Vec2> movedCorners;
    std::vector<Rect> movedBounds;
};
