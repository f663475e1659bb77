/*
 * Turns the kit's XML and the templates written over it into plain elements with nothing left to
 * look up. `read()` parses the resource files and `learn()` files each declaration by its tag;
 * `expand()` then works through an element from its children up, replacing pieces by their
 * filled-in bodies, merging in styles and putting colour values in place of names. Lookups ask the
 * kit itself first and then its `outer`. The shared kit is read on first use or ahead of it on a
 * picture thread, and `shared()` picks up whichever result there is.
 */
#include "platform/scene/Kit.h"

#include <algorithm>
#include <future>

#include "platform/animation/Animator.h"
#include "platform/core/Enum.h"
#include "platform/core/Lists.h"
#include "platform/core/PerRun.h"
#include "platform/render/PictureWorkers.h"
#include "platform/scene/Resources.h"

namespace {

using Attributes = OrderedMap<std::string, std::string>;

// Stays empty when reading throws, so a later `shared()` does not return a half-read kit.
PerRun<std::unique_ptr<Kit>> sharedKit;
// The kit being read on a picture thread, and where it goes.
struct Reading {
    // Valid from the moment `readAhead()` has started the job, which is also how a second start is
    // refused.
    std::shared_future<void> done;
    // Shared with the job, which writes into it. Read it only after `done.get()` has returned.
    std::shared_ptr<std::unique_ptr<Kit>> kit;
    std::shared_future<std::vector<GlyphCache::TextAhead>> styles;
};
PerRun<Reading> kitAhead;

// "color.locked" is the attribute "color" in the state ".locked".
std::pair<std::string, std::string> splitState(const std::string& name) {
    // `find` gives `npos` for a name without a point, and the `min` turns that into the whole name
    // and an empty state. Only the first point splits.
    const size_t point = std::min(name.find('.'), name.size());
    return {name.substr(0, point), name.substr(point)};
}

// `size` is kept as its two halves, so that either can be overridden alone.
void splitSizes(Markup& element) {
    for (const std::string& name : element.attributes.keys()) {
        if (!name.starts_with("size")) continue;
        const auto [plain, state] = splitState(name);
        if (plain != "size") continue;
        // "size.big" = "40 20" becomes "width.big" = "40" and "height.big" = "20". A single value
        // is both front and back, so it serves for both halves. `tryAdd` leaves a width or height
        // that was written out as it is.
        const auto halves = strings::words(element.take(name));
        if (halves.empty() || halves.size() > 2) element.fail("a size is one or two values");
        element.attributes.tryAdd("width" + state, halves.front());
        element.attributes.tryAdd("height" + state, halves.back());
    }
}

// Replaces each "{name}" by its argument. With a state such as ".locked", the value of
// "name.locked" is preferred and the plain one is used where there is none.
std::string fillIn(std::string text, const Attributes& arguments, const std::string& state) {
    if (!strings::contains(text, "{")) return text;
    for (const auto& [name, value] : arguments) {
        const std::string use = "{" + name + "}";
        if (strings::contains(text, use)) text = strings::replaceAll(text, use, arguments.valueOr(name + state, value));
    }
    return text;
}

// A copy of a piece's element with the arguments filled in; nothing when its condition fails.
std::optional<Markup> withArguments(const Markup& pattern, const Attributes& arguments) {
    Markup element{.tag = pattern.tag, .origin = pattern.origin};
    for (const auto& [name, text] : pattern.attributes) {
        const std::string value = fillIn(text, arguments, "");
        if (name == "if" || name == "unless") {
            // An empty value or "false" counts as no. So `if=""` drops the element, `unless=""`
            // keeps it and `unless="yes"` drops it. The children of a dropped element go with it.
            if ((value.empty() || value == "false") == (name == "if")) return std::nullopt;
            continue;
        }
        // An attribute whose arguments came out blank is left off, so that a style can still
        // supply it. One written as empty in the piece is kept.
        if (!strings::isBlank(value) || text.empty()) element.attributes.set(name, value);
        // An argument that differs by state makes the attributes that use it differ too.
        if (strings::contains(name, ".") || !strings::contains(text, "{")) continue;
        // With `color="{tint}"` and an argument "tint.locked", the element also gets
        // "color.locked", filled in with the locked tint. Attributes that already carry a state
        // are passed over above, so states are not stacked.
        for (const auto& [argument, unused] : arguments) {
            if (!strings::contains(argument, ".")) continue;
            const auto [plain, state] = splitState(argument);
            if (!strings::contains(text, "{" + plain + "}")) continue;
            element.attributes.set(name + state, fillIn(text, arguments, state));
        }
    }
    for (const Markup& child : pattern.children) {
        if (auto filled = withArguments(child, arguments)) element.children.push_back(std::move(*filled));
    }
    return element;
}

// Puts the content in place of the first "Slot" and returns whether there was one. Direct children
// are searched before deeper ones. The content is moved from only on success, so the caller can
// still use it after a false.
bool fillSlot(Markup& element, std::vector<Markup>& content) {
    const auto slot = std::ranges::find(element.children, "Slot", &Markup::tag);
    if (slot == element.children.end()) {
        return std::ranges::any_of(element.children, [&](Markup& child) { return fillSlot(child, content); });
    }
    element.children.insert(element.children.erase(slot), std::make_move_iterator(content.begin()),
                            std::make_move_iterator(content.end()));
    return true;
}

}  // namespace

// Returns the one kit of the run, reading it here if `readAhead()` was not called and waiting for
// the picture thread if it was.
const Kit& Kit::shared() {
    if (*sharedKit) return **sharedKit;
    if (Reading& ahead = *kitAhead; ahead.done.valid()) {
        // A fault in the kit shows here, as if it had been read now.
        ahead.done.get();
        *sharedKit = std::move(*ahead.kit);
    } else {
        *sharedKit = read();
    }
    return **sharedKit;
}

void Kit::readAhead() {
    Reading& ahead = *kitAhead;
    if (*sharedKit || ahead.done.valid()) return;
    ahead.kit = std::make_shared<std::unique_ptr<Kit>>();
    auto styles = std::make_shared<std::promise<std::vector<GlyphCache::TextAhead>>>();
    ahead.styles = styles->get_future().share();
    // The job holds its own shares of the kit and the promise, so neither depends on `kitAhead`
    // while it runs.
    ahead.done = PictureWorkers::readAhead([kit = ahead.kit, styles] {
        // A kit that cannot be read has no styles: its fault shows where it is used.
        struct Told {
            std::promise<std::vector<GlyphCache::TextAhead>>& styles;
            std::vector<GlyphCache::TextAhead> found;
            // Running in the destructor, this keeps the promise on both ways out: with the styles
            // found, or with an empty list when `read()` or `textStyles()` throws. Without it,
            // whoever waits for the styles would get a broken promise.
            ~Told() { styles.set_value(std::move(found)); }
        } told{*styles, {}};
        *kit = read();
        told.found = (*kit)->textStyles();
    });
    if (GlyphCache* const glyphs = GlyphCache::drawing()) glyphs->drawAheadOnceFound(ahead.styles);
}

namespace {

// The style of a text element once its styles are applied, as the text reads it.
std::optional<GlyphCache::TextAhead> textStyleOf(const Markup& element) {
    // Attributes that are absent keep the defaults set here. One that is present but cannot be
    // read makes the whole result empty.
    const TextStyle usual;
    GlyphCache::TextAhead found{usual, 0};
    const auto number = [&](const std::string& name, float& value) {
        if (const std::string* written = element.attributes.find(name)) {
            const std::optional<float> read = strings::parseFloat(*written);
            if (!read) return false;
            value = *read;
        }
        return true;
    };
    if (!number("fontSize", found.style.fontSize) || !number("outline", found.outline)) return std::nullopt;
    if (const std::string* weight = element.attributes.find("weight")) {
        const auto read = parseEnum<FontWeight>(*weight, true);
        if (!read) return std::nullopt;
        found.style.weight = *read;
    }
    return found;
}

void addTextStyles(const Markup& element, std::vector<GlyphCache::TextAhead>& found) {
    if (element.tag == "Text") {
        const auto style = textStyleOf(element);
        // Dereferences `style` unchecked, which holds because the test below looks at `style`
        // before it calls this.
        const auto same = [&](const GlyphCache::TextAhead& seen) {
            return seen.style.fontSize == style->style.fontSize && seen.style.weight == style->style.weight &&
                   seen.outline == style->outline;
        };
        if (style && std::ranges::none_of(found, same)) found.push_back(*style);
    }
    for (const Markup& child : element.children) addTextStyles(child, found);
}

}  // namespace

// Gathers the styles by trial: it expands each piece as if a screen had used it, then each style
// on a bare text. Only this kit's own pieces and styles are tried, though what they refer to may
// come from `outer`.
std::vector<GlyphCache::TextAhead> Kit::textStyles() const {
    std::vector<GlyphCache::TextAhead> found;
    for (const auto& [name, piece] : pieces) {
        Markup use{.tag = name, .origin = piece.origin};
        for (const auto& [parameter, value] : piece.attributes) {
            if (value.empty()) use.attributes.set(parameter, "A");
        }
        try {
            addTextStyles(expand(std::move(use)), found);
        } catch (const std::exception&) {
            // A piece that needs more than a word for its parameters says so where a screen uses it.
        }
    }
    for (const auto& [name, declared] : styles) {
        // Other styles set neither size nor outline of their own, so they are not tried alone.
        if (!declared.attributes.contains("fontSize") && !declared.attributes.contains("outline")) continue;
        Markup text{.tag = "Text", .origin = declared.origin};
        text.attributes.set("style", name);
        try {
            applyStyles(text);
            addTextStyles(text, found);
        } catch (const std::exception&) {
            // Nor does a style that another one names wrongly.
        }
    }
    return found;
}

// Reads every file into one kit, so a name declared in two files is refused just like one declared
// twice in the same file.
std::unique_ptr<Kit> Kit::read() {
    auto kit = std::make_unique<Kit>();
    for (const std::string& path : Resources::list("Kit")) {
        const auto xml = Resources::bytes(path, ".xml");
        if (!xml) continue;
        for (Markup& element : Markup::parse(*xml).children) {
            if (element.tag == "Clip") {
                kit->clips.push_back(readClip(std::move(element)));
            } else if (!kit->learn(std::move(element))) {
                // The element can still name itself here because `learn()` takes nothing from it
                // when it returns false.
                element.fail("the kit holds only colours, styles, clips and pieces");
            }
        }
    }
    return kit;
}

bool Kit::learn(Markup&& declaration) {
    const std::string tag = declaration.tag;
    // The tag chooses the map. An unknown tag returns before anything is taken from the
    // declaration.
    Declarations* const kind = tag == "Color" ? &colors : tag == "Style" ? &styles : tag == "Piece" ? &pieces : nullptr;
    if (!kind) return false;
    // Once the name is taken out, the attributes left on a piece are its parameters with their
    // defaults, and those left on a style are what it applies.
    const std::string name = declaration.take("name");
    if (kind == &pieces && declaration.children.size() != 1) declaration.fail("a piece has exactly one root element");
    if (kind == &styles) splitSizes(declaration);
    // Only this kit is checked, so a template's kit may declare a name that `outer` has too, and
    // its own then hides the other.
    if (kind->contains(name)) declaration.fail(fmt::format("\"{}\" is declared twice", name));
    kind->tryAdd(name, std::move(declaration));
    return true;
}

const Markup* Kit::lookUp(Declarations Kit::*kind, const std::string& name) const {
    const Markup* own = (this->*kind).find(name);
    return own || !outer ? own : outer->lookUp(kind, name);
}

Markup Kit::expand(Markup element) const {
    std::vector<std::string> insidePieces;
    return expand(std::move(element), insidePieces);
}

Markup Kit::expand(Markup element, std::vector<std::string>& insidePieces) const {
    // Children come first, so what is handed to a piece's slot is already expanded by the time the
    // piece is written out.
    for (Markup& child : element.children) child = expand(std::move(child), insidePieces);
    // Within a piece its own name means the component of that name.
    const Markup* piece = lookUp(&Kit::pieces, element.tag);
    // The list of open pieces also ends recursion: a piece "Button" whose root is a "Button"
    // expands once, and the inner one stays a plain element.
    if (piece && !lists::contains(insidePieces, element.tag)) return usePiece(*piece, std::move(element), insidePieces);
    // The order matters: sizes are split before styles are merged, so that an own size beats a
    // style's width, and colours come last so that names brought in by styles are replaced too.
    splitSizes(element);
    applyStyles(element);
    nameColors(element);
    return element;
}

Markup Kit::usePiece(const Markup& piece, Markup use, std::vector<std::string>& insidePieces) const {
    Attributes arguments = piece.attributes;
    for (const std::string& name : use.attributes.keys()) {
        // Matching without the state lets "tint.locked" through when the piece declares "tint".
        // What is not a parameter stays on `use` and goes to the root below.
        if (piece.attributes.contains(splitState(name).first)) arguments.set(name, use.take(name));
    }
    auto root = withArguments(piece.children.front(), arguments);
    if (!root) use.fail("the root of a piece cannot be left out");
    root->origin = use.origin;

    // Done after the arguments are taken, so a parameter called "size" arrives whole.
    splitSizes(use);
    for (const auto& [name, value] : use.attributes) {
        // These three are lists, so both sides count. Root style "a" and use style "b" give "a b",
        // where "b" wins as the later one. Every other attribute of the use replaces the root's.
        const bool addsUp = (name == "class" || name == "style" || name == "bind") && root->attributes.contains(name);
        root->attributes.set(name, addsUp ? root->attributes.at(name) + " " + value : value);
    }
    if (!root->attributes.contains("name") && !root->attributes.contains("bind")) root->attributes.set("name", use.tag);

    // The slot is filled last, as what goes into it is already written out.
    insidePieces.push_back(use.tag);
    Markup result = expand(std::move(*root), insidePieces);
    insidePieces.pop_back();
    // Without a slot, the content goes after the root's own children.
    if (!fillSlot(result, use.children)) std::ranges::move(use.children, std::back_inserter(result.children));
    return result;
}

// The element's own attributes win, then its later styles.
void Kit::applyStyles(Markup& element) const {
    for (const std::string& attribute : element.attributes.keys()) {
        if (!attribute.starts_with("style")) continue;
        const auto [plain, state] = splitState(attribute);
        if (plain != "style") continue;
        const auto names = strings::words(element.take(attribute));
        // Walks from the last name to the first, and as `tryAdd` does not overwrite, the last
        // style to set a key wins.
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            const Markup* found = lookUp(&Kit::styles, *name);
            if (!found) element.fail(fmt::format("there is no style \"{}\"", *name));
            Markup style = *found;
            // Works on a copy, so that styles named by this style are merged into it without
            // changing the kit.
            applyStyles(style);
            // A state on the style attribute moves to the keys: `style.locked="dim"`, where "dim"
            // sets "color", adds "color.locked". Keys that have a state keep their own.
            for (const auto& [key, value] : style.attributes)
                element.attributes.tryAdd(strings::contains(key, ".") ? key : key + state, value);
        }
    }
}

void Kit::nameColors(Markup& element) const {
    for (auto& [name, value] : element.attributes) {
        // Displayed text may begin with a dollar sign, so "text" and its states are left alone.
        if (!value.starts_with('$') || splitState(name).first == "text") continue;
        const Markup* color = lookUp(&Kit::colors, value.substr(1));
        if (!color) element.fail(fmt::format("there is no colour \"{}\"", value));
        value = color->attributes.valueOr("value");
    }
}

// Searches this kit's own clips, not those of `outer`. The first of that name is returned, or
// null.
std::shared_ptr<const Clip> Kit::findClip(std::string_view name) const {
    const auto found = std::ranges::find(clips, name, &Clip::name);
    return found == clips.end() ? nullptr : *found;
}

std::shared_ptr<const Clip> Kit::readClip(Markup element) {
    // Takes a list of numbers out of an attribute. An absent attribute gives an empty list.
    const auto numbers = [](Markup& from, const char* name) {
        std::vector<float> values;
        for (const auto& word : strings::words(from.take(name))) {
            const auto value = strings::parseFloat(word);
            if (!value) from.fail(fmt::format("\"{}\" is no number", word));
            values.push_back(*value);
        }
        return values;
    };
    // Works because everything known has been taken out by then, so any attribute still there is a
    // misspelt or unknown one.
    const auto refuseRest = [](const Markup& from) {
        if (!from.attributes.empty()) from.fail(fmt::format("unknown attribute \"{}\"", from.attributes.front().first));
    };

    // A missing or unreadable length becomes 0 and is refused just below.
    Clip clip{element.take("name"), strings::parseFloat(element.take("length")).value_or(0),
              element.take("loop") == "true"};
    if (clip.length <= 0) element.fail("a clip needs a length");
    refuseRest(element);
    for (Markup& track : element.children) {
        const std::string easeName = track.take("ease");
        const auto ease = easeName.empty() ? ClipTrack().ease : parseEnum<Ease>(easeName, true);
        if (!ease) track.fail(fmt::format("there is no ease \"{}\"", easeName));
        // Braced values are evaluated from left to right, and all are taken before `refuseRest()`
        // looks at the track.
        clip.tracks.push_back({track.take("node"), numbers(track, "x"), numbers(track, "y"), numbers(track, "scale"),
                               numbers(track, "scaleX"), numbers(track, "scaleY"), numbers(track, "rotation"),
                               numbers(track, "alpha"), *ease});
        refuseRest(track);
    }
    return std::make_shared<Clip>(std::move(clip));
}
