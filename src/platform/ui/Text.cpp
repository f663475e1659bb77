/*
 * Turns words, or a key that is translated to words, into laid out glyphs and paints them. The
 * work is done on demand: text() translates when the translation's generation has moved on, the
 * preferred sizes are measured when asked for, and layoutIn lays out again for a new box,
 * shrinking the font and then cutting the words short. What these find is kept until changed()
 * drops it, so whatever affects the size has to go through there, while a mere change of color
 * needs only changedLooks().
 */
#include "platform/ui/Text.h"

#include <numeric>

#include "platform/core/PerRun.h"
#include "platform/render/Painter.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float unlimited = std::numeric_limits<float>::infinity();
// How far below the middle of its line the baseline lies, as a share of the font size.
constexpr float baselineDrop = 0.37f;

// The generation goes up with each retranslation; a text with a key whose translatedAt differs
// from it has stale words.
struct Translation {
    Text::Translator translator;
    int generation = 0;
};
PerRun<Translation> translation;

}  // namespace

void Text::setTranslator(Translator translator) {
    translation->translator = std::move(translator);
    retranslateAll();
}

void Text::retranslateAll() {
    // Raised before the texts are told, so that any measuring this sets off already finds the new
    // words.
    ++translation->generation;
    for (const auto& text : Scene::top().getAllInChildren<Text>(true)) {
        if (!text->languageKey.empty()) text->changed();
    }
}

const std::string& Text::text() const {
    // Marks the words as current before the translator runs, so each generation asks it once per
    // text. Without a translator the key itself is shown.
    if (!languageKey.empty() && std::exchange(translatedAt, translation->generation) != translation->generation) {
        words = translation->translator ? translation->translator(languageKey) : languageKey;
        changedLooks();
    }
    return words;
}

void Text::setText(std::string text) {
    // Equal words are no reason to stop while there is a key: it has to go, or the next
    // retranslation would replace the words.
    if (languageKey.empty() && words == text) return;
    languageKey.clear();
    words = std::move(text);
    changed();
}

void Text::setKey(std::string key) {
    // An empty key always goes on, and so clears both key and words.
    if (!key.empty() && languageKey == key) return;
    languageKey = std::move(key);
    words.clear();
    onFieldsChanged();
}

void Text::setFontSize(float fontSize) {
    size = fontSize;
    changed();
}

void Text::setOutlineColor(const Color& color) {
    outlineColor = color;
    changedLooks();
}

void Text::setShadowColor(const Color& color) {
    shadowColor = color;
    changedLooks();
}

void Text::onFieldsChanged() {
    // Generations start at 0 and go up, so -1 matches none and the next text() translates.
    translatedAt = -1;
    changed();
}

void Text::changed() {
    laidOutIn.reset();
    // Negative sizes mark what is not measured yet.
    naturalWidth = -1;
    wrappedSize = Vec2(-1);
    changedLooks();
    // A node fixed on both axes keeps its size whatever the words are, so it needs no new layout.
    if (self().sizing(0) != Sizing::Fixed || self().sizing(1) != Sizing::Fixed) self().invalidateLayout();
}

void Text::drawGlyphsAhead() const {
    GlyphCache* const glyphs = GlyphCache::drawing();
    if (!glyphs) return;
    // One whose words are bound at run time, such as a row's name from the tables, still has its style drawn ahead:
    // the printable Latin characters in it, which most of its words are made of.
    glyphs->drawAhead(strings::decodeUtf8(text()), styleAt(size), outline);
}

bool Text::putGlyphsAhead() const {
    Painter* const painter = Painter::active();
    return !painter || text().empty() || painter->putGlyphsAhead(strings::decodeUtf8(text()), styleAt(size), outline);
}

bool Text::hasGlyphsOnThePages() const {
    const Painter* const painter = Painter::active();
    return !painter || painter->hasGlyphsOnThePages(strings::decodeUtf8(text()), styleAt(size), outline);
}

TextStyle Text::styleAt(float fontSize) const {
    return {fontSize, weight, lineSpacing};
}

float Text::preferredWidth() {
    if (naturalWidth < 0) naturalWidth = TextLayout::of(text(), styleAt(size), unlimited).size.x;
    return naturalWidth;
}

float Text::preferredHeight() {
    // Wrapped height depends on the width, which must be settled first. The result is kept for
    // that width; infinity equals itself, so unwrapped text is also measured once.
    const float width = wrap ? self().width() : unlimited;
    if (wrappedSize.x != width) wrappedSize = {width, TextLayout::of(text(), styleAt(size), width).size.y};
    return wrappedSize.y;
}

float Text::preferredSize(int axis) {
    return axis == 0 ? preferredWidth() : preferredHeight();
}

const TextLayout& Text::layout() {
    return layoutIn(self().localRect());
}

bool Text::overflows() {
    layout();
    return tooLarge;
}

const TextLayout& Text::layoutIn(const Rect& box) {
    if (laidOutIn == box) return laidOut;
    laidOutIn = box;
    // Keeps the loop finite where the minimum is above the font size: that size is then tried
    // alone.
    const float smallest = std::min(minFontSize, size);
    // From 31 down to a minimum of 24 it tries 31, 29, 27, 25 and 24, and stops at the first that
    // fits.
    for (float fontSize = size;; fontSize = std::max(fontSize - 2, smallest)) {
        layOut(text(), fontSize, box);
        if (!tooLarge || fontSize <= smallest) break;
    }
    tooLarge &= !text().empty();
    if (tooLarge && ellipsis) shorten(box);
    laidOut.placeIn(box, Vec2(static_cast<int>(align), static_cast<int>(valign)) / 2.f);
    return laidOut;
}

void Text::layOut(std::string_view shown, float fontSize, const Rect& box) {
    laidOut = TextLayout::of(shown, styleAt(fontSize), wrap ? box.width() : unlimited);
    // The spacing below the last line may stick out.
    const float inkHeight = laidOut.size.y - fontSize * (lineSpacing - 1);
    // One unit of excess is tolerated. A word broken across lines counts as too large, which makes
    // the font shrink, unless an ellipsis may cut the text.
    tooLarge = laidOut.size.x > box.width() + 1 || inkHeight > box.height() + 1 || (laidOut.brokeWord && !ellipsis);
}

// Finds the longest beginning that fits, by halving.
void Text::shorten(const Rect& box) {
    // Cut by whole code points, so that no UTF-8 sequence is split.
    const std::u32string whole = strings::decodeUtf8(text());
    const auto tryLength = [&](size_t length) {
        layOut(std::string(strings::trim(strings::encodeUtf8(whole.substr(0, length)))) + "…", laidOut.style.fontSize,
               box);
    };
    size_t fitting = 0;
    // `fitting` is taken to fit and `tooLong` not to, and the gap between them halves. For 10
    // characters it tries 5, then 7 if that fitted or 2 if not.
    for (size_t tooLong = whole.size(); tooLong - fitting > 1;) {
        const size_t length = std::midpoint(fitting, tooLong);
        tryLength(length);
        (tooLarge ? tooLong : fitting) = length;
    }
    // The last length tried may have been too long, so the one found is laid out again.
    tryLength(fitting);
}

void Text::paint(Painter& painter, const Rect& box) {
    if (text().empty()) return;
    const TextLayout& placed = layoutIn(box);
    // Shrinks with the font: an outline of 4 at size 40 becomes 3 at size 30.
    const float edge = outline * placed.style.fontSize / size;

    const auto pass = [&](float width, float drop, const Color& passColor, bool tagsApply) {
        painter.beginGlyphs();
        for (size_t line = 0; line < placed.lines.size(); ++line) {
            const float baseline =
                placed.lines[line].top - placed.lines[line].height / 2 - placed.style.fontSize * baselineDrop;
            for (int i = placed.lines[line].firstCharacter; i < placed.endOfLine(line); ++i) {
                const TextLayout::Character& character = placed.characters[i];
                if (character.code <= ' ') continue;
                // Colors from tags apply to the face alone, and take their opacity from the pass.
                const Color own = tagsApply && character.color ? character.color->withAlpha(passColor.a) : passColor;
                painter.glyph(character.code, placed.style, width, {character.left, baseline - drop},
                              Painter::grayed(own, gray()));
            }
        }
        painter.endGlyphs();
    };
    const Color opacity = Color().withAlpha(color().a);
    // Painted from back to front: the shadow, the outline over it, the face last. The first two
    // fade with the text's own opacity.
    if (textShadow != 0) pass(edge, textShadow, shadowColor * opacity, false);
    if (edge > 0) pass(edge, 0, outlineColor * opacity, false);
    pass(0, 0, color(), true);
}

COMPONENT(Text);
