#include "platform/scene/Ahead.h"

#include <algorithm>
#include <deque>
#include <iterator>

#include "platform/core/PerRun.h"
#include "platform/render/Atlas.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/KeptFrame.h"
#include "platform/render/Painter.h"
#include "platform/scene/Template.h"
#include "platform/ui/Box.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace {

struct Queue {
    std::deque<std::function<void()>> jobs;
    // Those that wait for the scene to be shown whole.
    std::deque<std::function<void()>> onceWhole;
    // Those asked for during this time between frames, for the next.
    std::deque<std::function<void()>> nextTime;
};
PerRun<Queue> queue;

// The glyphs drawn ahead wait behind whatever else the picture threads are asked for, such as the pictures of a
// dialog opened meanwhile, which should not find a long queue before them.
bool pictureThreadsAreBusy() {
    constexpr size_t mostGlyphJobs = 8;
    constexpr size_t mostPictures = 4;
    const Painter* const painter = Painter::active();
    if (painter && painter->picturesAhead() > mostPictures) return true;
    GlyphCache* const glyphs = GlyphCache::drawing();
    if (!glyphs) return false;
    glyphs->collect();
    return glyphs->jobsAhead() > mostGlyphJobs;
}

bool isUnder(const Node& node, std::string_view name) {
    for (const Node* above = node.parent().get(); above; above = above->parent().get()) {
        if (above->name() == name) return true;
    }
    return false;
}

}  // namespace

void Ahead::add(std::function<void()> job) {
    queue->jobs.push_back(std::move(job));
}

void Ahead::addFirst(std::function<void()> job) {
    queue->jobs.push_front(std::move(job));
}

void Ahead::addOnceShownWhole(std::function<void()> job) {
    queue->onceWhole.push_back(std::move(job));
}

void Ahead::addNextTime(std::function<void()> job) {
    queue->nextTime.push_back(std::move(job));
}

std::function<void()> Ahead::putGlyphsOnceDrawn(std::shared_ptr<const PicturesOutOfSight> texts,
                                                std::shared_ptr<const Template> screen, std::function<void()> done) {
    return [texts = std::move(texts), screen = std::move(screen), done = std::move(done)]() mutable {
        if (!texts->putGlyphsAhead(screen.get()))
            return addNextTime(putGlyphsOnceDrawn(std::move(texts), std::move(screen), std::move(done)));
        if (done) done();
    };
}

bool Ahead::isEmpty() {
    return queue->jobs.empty() && queue->onceWhole.empty() && queue->nextTime.empty();
}

int Ahead::work(Clock::time_point until) {
    int done = 0;
    std::ranges::move(queue->nextTime, std::back_inserter(queue->jobs));
    queue->nextTime.clear();
    // The atlas's next page first: a dialog opened in the next frame may need it more than anything else here. Then
    // the pictures that the threads have finished, which the next frame would otherwise put on the pages itself.
    if (Atlas* const atlas = Atlas::drawing(); atlas && Clock::now() + Atlas::pageTakes <= until)
        guarded([atlas] { atlas->makeNextPageAhead(); });
    if (Painter* const painter = Painter::active(); painter && Clock::now() + longestJob <= until) {
        guarded([painter] {
            // The developer GUI's glyphs, drawn on the threads as it starts, too.
            if (Atlas* const atlas = Atlas::drawing()) ImmediateGui::sendAhead(*atlas);
            painter->sendAhead();
        });
    }
    // A dialog whose pictures have all come since the frame left them out has its picture begun from all of it.
    if (Painter* const painter = Painter::active();
        painter && painter->hasAllItLeftOut() && KeptFrame::waitingAhead() && Clock::now() + longestJob <= until) {
        guarded([painter] {
            painter->paintAgain([](const Painter& again) {
                if (KeptFrame* const kept = KeptFrame::waitingAhead()) kept->beginWhole(again);
            });
        });
    }
    // Then the pictures of dialogs that wait for theirs, begun with what comes before those, in the time left, or
    // drawn on once theirs have come.
    if (KeptFrame* const kept = KeptFrame::waitingAhead()) guarded([kept, until] { kept->drawPicturesAhead(until); });
    // Then the pictures that the last frame asked for and left for later, such as those of the dialog that its tap
    // opened, as soon as the threads have finished them, while the time left holds putting them on the pages and
    // sending them: the frame that shows them does neither. A touch meanwhile waits for them, a few milliseconds.
    if (Painter* const painter = Painter::active(); painter && Clock::now() + longestJob <= until)
        guarded([painter, until] {
            if (painter->awaitWanted(until - longestJob)) painter->sendAhead();
        });
    // Then the large pictures of a screen about to be shown, which no frame waits for yet.
    if (Painter* const painter = Painter::active()) guarded([painter, until] { painter->workAhead(until); });
    // What waits for the scene to be shown whole goes before the rest once it is: it was asked for by what shows.
    if (const Painter* const painter = Painter::active();
        !painter || (painter->isComplete() && !KeptFrame::waitingAhead())) {
        while (!queue->onceWhole.empty() && Clock::now() + longestJob <= until) {
            const std::function<void()> job = std::move(queue->onceWhole.front());
            queue->onceWhole.pop_front();
            guarded(job);
            ++done;
        }
    }
    while (!queue->jobs.empty() && Clock::now() + longestJob <= until && !pictureThreadsAreBusy()) {
        const std::function<void()> job = std::move(queue->jobs.front());
        queue->jobs.pop_front();
        // A job that fails costs the screen only its head start.
        guarded(job);
        ++done;
    }
    return done;
}

void Ahead::drawTexts(const Template& screen) {
    // Texts in parts that are hidden at first are drawn too: most are shown as soon as the screen knows its case.
    for (const Ref<Text>& text : screen.prototype().getAllInChildren<Text>(true)) text->drawGlyphsAhead();
}

void Ahead::preparePictures(const Template& screen, std::string_view fadingIn) {
    Painter* const painter = Painter::active();
    if (!painter) return;
    painter->preparesAheadFor(&screen);
    for (const Ref<Image>& image : screen.prototype().getAllInChildren<Image>()) {
        if (!isUnder(*image->node(), fadingIn)) image->prepareAhead(*painter);
    }
    painter->preparesAheadFor(nullptr);
    // A box is drawn from its shape even while it fades in, and so are those of its parts that are hidden at first,
    // such as a list's rows, which show as soon as it is filled.
    for (const Ref<Box>& box : screen.prototype().getAllInChildren<Box>(true)) box->prepareAhead(*painter);
}

void Ahead::prepareHiddenPictures(const Ref<Node>& shown) {
    Painter* const painter = Painter::active();
    if (!painter || !shown) return;
    // Those shown now are on the atlas already.
    for (const Ref<Image>& image : shown->getAllInChildren<Image>(true)) image->prepareAhead(*painter);
}

namespace {

std::vector<std::shared_ptr<const void>> hold(const Template& screen, std::optional<Vec2> shownIn, bool largeOnly) {
    std::vector<std::shared_ptr<const void>> holds;
    Painter* const painter = Painter::active();
    if (!painter) return holds;
    for (const Ref<Image>& image : screen.prototype().getAllInChildren<Image>()) {
        const std::optional<Vec2> size = image->sizeDrawnAhead(shownIn);
        if (!size || !image->sprite()->texture) continue;
        if (!largeOnly || painter->takesAPageOfItsOwn(*image->sprite(), *size))
            holds.push_back(painter->hold(image->sprite(), *size, image->gray()));
    }
    return holds;
}

}  // namespace

std::vector<std::shared_ptr<const void>> Ahead::holdLargePictures(const Template& screen, std::optional<Vec2> shownIn) {
    return hold(screen, shownIn, true);
}

std::vector<std::shared_ptr<const void>> Ahead::holdPictures(const Template& screen, std::optional<Vec2> shownIn) {
    return hold(screen, shownIn, false);
}

std::vector<std::shared_ptr<const void>> Ahead::holdPictures(const Ref<Node>& shown) {
    std::vector<std::shared_ptr<const void>> holds;
    Painter* const painter = Painter::active();
    if (!painter || !shown) return holds;
    for (const Ref<Image>& image : shown->getAllInChildren<Image>(true)) {
        const std::optional<Vec2> size = image->sizeDrawnAhead();
        if (size && image->sprite() && image->sprite()->texture)
            holds.push_back(painter->hold(image->sprite(), *size, image->gray()));
    }
    return holds;
}

namespace {

std::vector<std::shared_ptr<const void>> holdShapesUnder(const Node& root) {
    std::vector<std::shared_ptr<const void>> holds;
    Painter* const painter = Painter::active();
    if (!painter) return holds;
    for (const Ref<Box>& box : root.getAllInChildren<Box>(true))
        std::ranges::move(box->holdAhead(*painter), std::back_inserter(holds));
    return holds;
}

}  // namespace

std::vector<std::shared_ptr<const void>> Ahead::holdShapes(const Template& screen) {
    return holdShapesUnder(screen.prototype());
}

std::vector<std::shared_ptr<const void>> Ahead::holdShapes(const Ref<Node>& shown) {
    return shown ? holdShapesUnder(*shown) : std::vector<std::shared_ptr<const void>>{};
}

std::shared_ptr<const void> Ahead::holdPicture(const SpritePtr& picture, Vec2 drawnSize, bool isGray) {
    Painter* const painter = Painter::active();
    if (!painter || !picture || !picture->texture) return nullptr;
    return painter->hold(picture, drawnSize, isGray ? Gray::Full : Gray::None);
}

bool Ahead::areSent(const std::vector<std::shared_ptr<const void>>& holds) {
    Painter* const painter = Painter::active();
    // Every hold is the painter's own.
    return !painter || std::ranges::all_of(holds, [painter](const std::shared_ptr<const void>& held) {
        return !held || painter->isSent(*std::static_pointer_cast<const Painter::Held>(held));
    });
}

std::vector<TexturePtr> Ahead::decodePictures(const Template& screen) {
    std::vector<TexturePtr> pictures;
    for (const Ref<Image>& image : screen.prototype().getAllInChildren<Image>()) {
        const SpritePtr& sprite = image->sprite();
        if (!sprite || !sprite->texture || std::ranges::find(pictures, sprite->texture) != pictures.end()) continue;
        sprite->texture->decodeAhead();
        pictures.push_back(sprite->texture);
    }
    return pictures;
}

PicturesOutOfSight::PicturesOutOfSight(std::string name) : outOfSight(Node::create(std::move(name))) {
    outOfSight->setActive(false);
}

PicturesOutOfSight::~PicturesOutOfSight() {
    // Kept until the end of a run, it may outlive the scene.
    if (outOfSight) outOfSight->destroy();
}

Ref<Image> PicturesOutOfSight::like(const Node& shown) {
    const Ref<Node> node = Node::create(std::string(shown.name()), outOfSight);
    // Where what lies above it does not tell, as large as the template holds it.
    const Vec2 held = shown.size();
    node->setSize({Layout::lengthAhead(shown, 0).value_or(held.x), Layout::lengthAhead(shown, 1).value_or(held.y)});
    const Ref<Image> image = node->add<Image>();
    if (const Ref<Image> drawn = shown.get<Image>()) image->setFit(drawn->fitMode());
    return image;
}

Ref<Image> PicturesOutOfSight::add(std::string name) {
    return Node::create(std::move(name), outOfSight)->add<Image>();
}

Ref<Node> PicturesOutOfSight::copyOf(const Node& shown) {
    const Ref<Node> copy = shown.clone(outOfSight);
    copy->setActive(true);
    return copy;
}

void PicturesOutOfSight::drawTexts() const {
    for (const Ref<Text>& text : outOfSight->getAllInChildren<Text>(true)) text->drawGlyphsAhead();
}

bool PicturesOutOfSight::putGlyphsAhead(const Template* screen) const {
    bool allCame = true;
    for (const Ref<Text>& text : outOfSight->getAllInChildren<Text>(true)) allCame &= text->putGlyphsAhead();
    if (!screen) return allCame;
    for (const Ref<Text>& text : screen->prototype().getAllInChildren<Text>(true)) allCame &= text->putGlyphsAhead();
    return allCame;
}

std::vector<std::shared_ptr<const void>> PicturesOutOfSight::hold(const Template* screen) const {
    std::vector<std::shared_ptr<const void>> held = Ahead::holdPictures(outOfSight);
    // On a copy, one that fills a part of fixed size, such as a badge's picture in a row, is as large as that part.
    Painter* const painter = Painter::active();
    for (const Ref<Image>& image : outOfSight->getAllInChildren<Image>(true)) {
        if (!painter || !image->sprite() || !image->sprite()->texture || image->sizeDrawnAhead()) continue;
        const Node& node = *image->node();
        const std::optional<float> width = Layout::lengthAhead(node, 0), height = Layout::lengthAhead(node, 1);
        if (width && height && *width > 0 && *height > 0)
            held.push_back(painter->hold(image->sprite(), image->sizeDrawnIn({*width, *height}), image->gray()));
    }
    if (screen) std::ranges::move(Ahead::holdPictures(*screen), std::back_inserter(held));
    return held;
}
