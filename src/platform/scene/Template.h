#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

class Texture;
using TexturePtr = std::shared_ptr<Texture>;
class Template;
using TemplatePtr = std::shared_ptr<const Template>;

// A tree of nodes read from XML (see docs/screens.md), from which any number of copies can be made.
class Template {
public:
    // Throws, naming file and line, for an unknown tag, attribute, field or picture.
    static TemplatePtr parse(std::string_view xml);

    // The root's `name` or `class`, or the last part of its resource or address.
    const std::string& name() const { return root->name(); }
    // The file it was written in.
    const std::string& source() const { return file; }

    // The copy is named "<name>(Clone)". Its components are created and enabled before this returns.
    Ref<Node> instantiate(const Ref<Node>& parent = nullptr) const;
    // The files of the templates that have been instantiated in this run.
    static const std::set<std::string>& sourcesShown();

    // The tree that is copied. It is in no scene and none of its components runs.
    const Node& prototype() const { return *root; }

private:
    // A picture of its parts shown at first that takes a few milliseconds to decode, and the size that it is drawn
    // at, in canvas units, as far as the template tells: its own where its part's size is left to the layout.
    struct LargePicture {
        SpritePtr sprite;
        Vec2 drawnSize;
    };
    const std::vector<LargePicture>& largePictures() const;

    std::unique_ptr<Node> root;
    std::string file;
    mutable std::optional<std::vector<LargePicture>> large;
};

// A field that names a packaged template: `cell="Prefabs/productCell"`.
template <>
struct Codec<TemplatePtr> {
    static void read(const Json& source, TemplatePtr& value);
    static void write(Json& target, const TemplatePtr&) { json::setNull(target); }
};
