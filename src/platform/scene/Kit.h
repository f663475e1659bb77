#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlyphCache.h"
#include "platform/scene/Markup.h"

struct Clip;

// The colours, styles, clips and pieces that templates are written over.
class Kit {
public:
    // Everything in the resource folder "Kit".
    static const Kit& shared();
    // Starts reading it on a picture thread, so that the first template read in the run does not wait for it. Once
    // read, the styles of its texts are drawn ahead by the window that draws.
    static void readAhead();

    // A kit for one template, which falls back on another.
    explicit Kit(const Kit* outer = nullptr) : outer(outer) {}

    // Learns a colour, style or piece, taking the element. Returns whether it was one; if not, it is left as it was.
    bool learn(Markup&& declaration);

    // The element with its pieces, styles and named colours written out.
    Markup expand(Markup element) const;

    // The styles that its pieces give their texts, each piece with every part that a text or a binding turns on, and
    // those of its styles that size a text: nearly all that the screens written over it draw their words in.
    std::vector<GlyphCache::TextAhead> textStyles() const;

    std::shared_ptr<const Clip> findClip(std::string_view name) const;
    static std::shared_ptr<const Clip> readClip(Markup element);

private:
    using Declarations = OrderedMap<std::string, Markup>;

    static std::unique_ptr<Kit> read();

    const Markup* lookUp(Declarations Kit::*kind, const std::string& name) const;
    Markup expand(Markup element, std::vector<std::string>& insidePieces) const;
    Markup usePiece(const Markup& piece, Markup use, std::vector<std::string>& insidePieces) const;
    void applyStyles(Markup& element) const;
    void nameColors(Markup& element) const;

    const Kit* outer;
    Declarations colors;
    Declarations styles;
    Declarations pieces;
    std::vector<std::shared_ptr<const Clip>> clips;
};
