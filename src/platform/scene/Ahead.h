#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

class Image;
class Node;
class PicturesOutOfSight;
class Template;

// Work done ahead while the game has nothing else to do between its frames: screens read from their templates, and
// the glyphs of their texts drawn, before they are first opened, so that a tap costs only the copy of the screen; the
// atlas's next page made before the pictures that need it come; and the pictures that the picture threads have
// finished put on the atlas's pages, so that the frames that show them need not; and the pictures of dialogs that wait
// for theirs begun with what comes before those, so that the frames in which they come draw only the rest.
// The jobs are short and run in the order given, each on the main thread. Forgotten at the end of a run.
class Ahead {
public:
    using Clock = std::chrono::steady_clock;

    // Asks for the job to be done once the jobs asked for before it are.
    static void add(std::function<void()> job);
    // Asks for it before all others, as for a screen that is about to be shown.
    static void addFirst(std::function<void()> job);
    // Asks for it once a frame has drawn all that the scene shows, no picture of it waiting to be begun: work for what
    // a screen shown now leads to, such as the pictures of the level that its button starts, which would otherwise
    // take the picture threads from the screen's own pictures and put off its first complete frame.
    static void addOnceShownWhole(std::function<void()> job);
    // Asks for it the next time between frames, not in this one: for a job that waits on the picture threads and asks
    // for itself again.
    static void addNextTime(std::function<void()> job);
    // A job that puts the glyphs of the texts on them, and of the template's, on the atlas's pages as far as the
    // picture threads have drawn them, and asks for itself again each time between frames until they have drawn them
    // all; then `done`.
    static std::function<void()> putGlyphsOnceDrawn(std::shared_ptr<const PicturesOutOfSight> texts,
                                                    std::shared_ptr<const Template> screen,
                                                    std::function<void()> done = {});
    static bool isEmpty();
    // Runs jobs for as long as there is time before that moment, starting none that could run past it. Returns how
    // many ran.
    static int work(Clock::time_point until);

    // The glyphs of the template's texts, in the language shown now, drawn on the picture threads: a job.
    static void drawTexts(const Template& screen);
    // The pictures of the template that are drawn at full strength as soon as it shows, all but those under the nodes
    // of that name, which fade in (such as a dialog's panel) and so may come a frame later, and what all its rounded
    // boxes are drawn from: prepared on the picture threads and put on the atlas's pages where the pictures shown now
    // leave room, as far as they do. A job.
    static void preparePictures(const Template& screen, std::string_view fadingIn);
    // The same for the pictures under that node that are hidden now, and show at full strength as soon as the game
    // changes, such as an entrance that opens at a level or the sign of endless energy. A job.
    static void prepareHiddenPictures(const Ref<Node>& shown);
    // The pictures of a template that is about to be shown, decoded on the picture threads meanwhile, so that its
    // first frame finds them ready. Those of parts hidden at first are left. Each keeps its pixels until it is first
    // drawn: the caller has those not drawn by a while later forget theirs, as they may never be.
    static std::vector<TexturePtr> decodePictures(const Template& screen);
    // The pictures of a template about to be shown that are too large to share a page of the atlas, such as a board's
    // tiles, held ready on pages of their own at the size they are drawn at (`Painter::hold`) while the holds live.
    // Given the size of what it will be shown in, its pictures that fill it are held at that size too.
    static std::vector<std::shared_ptr<const void>> holdLargePictures(const Template& screen,
                                                                      std::optional<Vec2> shownIn = {});
    // The same for all of its pictures, those that share the atlas's pages too, for a screen that is surely shown in
    // a moment, such as one that arrives from the catalogue and waits a tenth of a second.
    static std::vector<std::shared_ptr<const void>> holdPictures(const Template& screen,
                                                                 std::optional<Vec2> shownIn = {});

    // The same for the pictures under that node, those hidden now included, for a part of what shows that is surely
    // shown in a moment, such as an entrance that a level opens once its refresh comes. Each is held as its image
    // draws it, grey where the image greys it, such as the prize of a lottery's open cell.
    static std::vector<std::shared_ptr<const void>> holdPictures(const Ref<Node>& shown);
    // What the rounded boxes of the template are drawn from, those hidden at first included, held ready the same way,
    // for a screen that is surely shown in a moment: prepared ahead, the boxes may have given their room back since.
    static std::vector<std::shared_ptr<const void>> holdShapes(const Template& screen);
    // The same for the rounded boxes under that node, those hidden now included.
    static std::vector<std::shared_ptr<const void>> holdShapes(const Ref<Node>& shown);
    // The same for one picture drawn at that size, such as one that a screen takes from the tables as it opens; grey
    // where it is drawn grey, such as a locked room's.
    static std::shared_ptr<const void> holdPicture(const SpritePtr& picture, Vec2 drawnSize, bool isGray = false);
    // Whether every picture that those holds keep ready is on the graphics card, so that the frame that first draws
    // them sends none of them.
    static bool areSent(const std::vector<std::shared_ptr<const void>>& holds);

    // The longest that a job is expected to take, so that none starts with less time left than this.
    static constexpr auto longestJob = std::chrono::milliseconds(4);
};

// Images out of sight for the pictures that a screen chooses as it opens, such as the icon of a token that the tables
// name, each drawn as large as the part of the screen that shows it, so that those pictures can be held ready before
// the screen is first shown. The images go with it.
class PicturesOutOfSight {
public:
    explicit PicturesOutOfSight(std::string name);
    PicturesOutOfSight(const PicturesOutOfSight&) = delete;
    PicturesOutOfSight& operator=(const PicturesOutOfSight&) = delete;
    ~PicturesOutOfSight();

    // An image as large as that part of a template is once its screen is laid out, as far as what lies above it tells
    // it, and fitting its picture in as that part's image does.
    Ref<Image> like(const Node& shown);
    // An image whose picture gives it its size.
    Ref<Image> add(std::string name);
    // A copy of that part of a template, for the screen to fill as it fills the part itself, such as a list's row with
    // a row of the standings: the pictures that it then shows are held with the rest, as large as the part draws them.
    Ref<Node> copyOf(const Node& shown);
    // The glyphs of the texts on them as they read now, such as the names that those rows were given, drawn on the
    // picture threads.
    void drawTexts() const;
    // Between frames: those that the picture threads have drawn go onto the atlas's pages and to the graphics card
    // (`Text::putGlyphsAhead`), and so do those of the template given, as its texts read in it. Gives whether none of
    // them is still being drawn.
    bool putGlyphsAhead(const Template* screen = nullptr) const;
    // The pictures set on them, held ready on the atlas's pages (`Ahead::holdPictures`), and then those of the
    // template given, which the pictures of the dialogs read ahead may have left no room for.
    std::vector<std::shared_ptr<const void>> hold(const Template* screen = nullptr) const;

private:
    Ref<Node> outOfSight;
};
