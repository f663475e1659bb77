// Expands each <room> of content/art/rooms/ into the pictures and templates that the game loads for it.

#include <sstream>

#include "pack/Content.h"
#include "pack/steps/Steps.h"

namespace Pack {

namespace {

// Room coordinates are those of the canvas, from its top left corner and downwards.
struct Point {
    float x = 0, y = 0;
};

// A rectangle held by its top left corner. As y grows downwards, foot() is the middle of the
// bottom edge.
struct Frame {
    float x = 0, y = 0, width = 0, height = 0;

    Point centre() const { return {x + width / 2, y + height / 2}; }
    Point foot() const { return {x + width / 2, y + height}; }
    // Keeps the centre and takes the longer side, so the whole frame fits as long as scale is at
    // least 1. A frame of 100 100 200 50 at 1.08 gives a side of 216 and the square 92 17 216 216.
    Frame enclosingSquare(float scale) const {
        const float side = std::max(width, height) * scale;
        return {centre().x - side / 2, centre().y - side / 2, side, side};
    }
};

constexpr Frame canvas{0, 0, 720, 1280};
// Shares its centre, 360 640, with the canvas, so an offset from either centre is the same. It
// reaches 120 past the canvas at the left and right and 160 at the top and bottom.
constexpr Frame bleed{-120, -160, 960, 1600};
constexpr Frame defaultPostcardView{-120, 340, 960, 720};
constexpr Frame iconView{0, 350, 720, 720};
constexpr float postcardWidth = 400;
constexpr float iconWidth = 100;
constexpr float thumbWidth = 140;
constexpr float thumbMargin = 1.08f;
// Corner radius as a share of the view's width: for iconView 0.12 * 720 = 86.4, which comes out as
// 12 on an icon 100 wide.
constexpr float cornerShare = 0.12f;
// A decoration id keeps two digits for its step.
constexpr int lastStep = 99;

// Templates place a node by its offset from the parent's centre, upwards.
std::string offset(Point point, Point parent) {
    // The y terms are swapped to turn downward coordinates into upward ones: 360 1000 against the
    // canvas centre 360 640 gives "0 -360".
    return fmt::format("{} {}", point.x - parent.x, parent.y - point.y);
}

// Shapes in the group inherit both attributes unless they set their own.
std::string withRoundLines(const std::string& markup) {
    return fmt::format(R"(<g stroke-linecap="round" stroke-linejoin="round">{}</g>)", markup);
}

// Expands one room. Pictures and option templates go to content as each step is read, while
// layers, reselectPoints and finishedRoom grow until expand() writes what needs the whole room.
// They are never cleared, so expand() is to be called once per object.
class Room {
public:
    Room(Content& content, const XmlSource& source)
        : content(content),
          source(source),
          sheet(source, content.sharedDefinitions),
          id(source.root().attribute("id").as_int()) {
        // A missing id reads as 0 and is refused here too.
        if (id < 1) throw ContentError(source.origin(source.root()), "a room needs an id above 0");
    }

    void expand() {
        if (const pugi::xml_node backdrop = source.root().child("backdrop")) {
            layers += addLayer("backdrop", "backdrop", backdrop);
            finishedRoom += innerXml(backdrop);
        }
        // Document order, not the step's number, decides what lies in front, both in the template
        // and in the finished room. All steps must be added before the templates and miniatures
        // below, which use the collected strings.
        for (pugi::xml_node step : source.root().children("step")) addStep(step);

        addTemplate(fmt::format("Ancients/Ancient{}", id),
                    fmt::format("<Node name=\"bleed\" size=\"{} {}\"/>\n"
                                "<Node name=\"res\">\n{}<Node name=\"ReselectParent\">\n{}</Node>\n</Node>\n",
                                bleed.width, bleed.height, layers, reselectPoints));
        addMiniature(fmt::format("Textures/RoomIcon/room{}", id), source.root(), finishedRoom, postcardView(),
                     postcardWidth);
        addMiniature(fmt::format("ItemsIcon/Room{}", id), source.root(), onCard(finishedRoom, iconView), iconView,
                     iconWidth);
    }

private:
    void addStep(pugi::xml_node step) {
        const int number = step.attribute("number").as_int();
        if (number < 1 || number > lastStep) {
            throw ContentError(source.origin(step), fmt::format("a step needs a number from 1 to {}", lastStep));
        }
        if (!step.child("option")) throw ContentError(source.origin(step), "a step needs an option");
        const Point marker = markerOf(step);
        const std::string place = offset(marker, canvas.centre());

        // The step's node has no place of its own, so "before" and "pos" inside it are both
        // measured from the canvas centre.
        layers += fmt::format("<Node name=\"{}\">\n", number);
        if (const pugi::xml_node before = step.child("before")) {
            layers += addLayer("before", fmt::format("{}_before", number), before);
        }
        layers += fmt::format("<Node name=\"pos\" at=\"{}\"/>\n</Node>\n", place);
        reselectPoints += fmt::format(R"(<ReselectPoint name="{}" at="{}"/>)"
                                      "\n",
                                      number, place);

        int choice = 0;
        // Options are counted from 1 in document order, so the second option of step 3 gets the
        // key 3_2. Reordering them renames their pictures and can change which one finishedRoom
        // shows.
        for (pugi::xml_node option : step.children("option")) {
            addOption(option, fmt::format("{}_{}", number, ++choice), marker);
        }
        finishedRoom += innerXml(step.child("option"));
    }

    // The decoration's template is centred on the marker, so that it grows from there when it pops in.
    void addOption(pugi::xml_node option, const std::string& key, Point marker) {
        const Frame box = frameOf(option, "box");
        const bool isSurface = box.width >= bleed.width;
        // The place runs from the marker to the foot of the box: with marker 360 880, the box 260
        // 800 200 100 has its foot at 360 900 and gets "0 -20". The addPicture call also adds the
        // picture itself to content.
        addTemplate(fmt::format("Ancients/{}/{}", id, key),
                    fmt::format("<{} picture=\"{}\" at=\"{}\" size=\"{} {}\"/>\n", isSurface ? "Surface" : "Furniture",
                                addPicture(key, option), offset(box.foot(), marker), box.width, box.height),
                    isSurface ? "surface" : "furniture");

        const Frame view = thumbView(option);
        const std::string markup = onCard(innerXml(option), view);
        // The same drawing is added under two names.
        addMiniature(fmt::format("Ancients/{}/thumb_{}", id, key), option, markup, view, thumbWidth);
        addMiniature(fmt::format("DecorateIcon/{}/decorate_{}", id, key), option, markup, view, thumbWidth);
    }

    // Gives the picture's name.
    std::string addPicture(const std::string& key, pugi::xml_node element) {
        const std::string name = fmt::format("Rooms/{}/{}", id, key);
        Picture picture = sheet.picture(name, element);
        picture.body = withRoundLines(picture.body);
        content.addPicture(std::move(picture));
        return name;
    }

    // Adds the element's picture, and gives the template node that shows it in its place.
    std::string addLayer(std::string_view node, const std::string& key, pugi::xml_node element) {
        // Layers are placed by the centre of their box, unlike options, which go by its foot. A
        // box equal to bleed gets "0 0".
        const Frame box = frameOf(element, "box");
        return fmt::format("<Image name=\"{}\" picture=\"{}\" at=\"{}\" size=\"{} {}\"/>\n", node,
                           addPicture(key, element), offset(box.centre(), canvas.centre()), box.width, box.height);
    }

    void addMiniature(std::string name, pugi::xml_node from, const std::string& markup, Frame view, float width) {
        const Origin origin = source.origin(from);
        // The height follows from the view's proportions, so nothing is stretched: a view of 960
        // by 720 at width 400 becomes 300 high.
        content.addPicture({.name = std::move(name),
                            .origin = origin,
                            .width = width,
                            .height = width * view.height / view.width,
                            .viewBox = fmt::format("{} {} {} {}", view.x, view.y, view.width, view.height),
                            .body = withRoundLines(sheet.body(markup, origin))});
    }

    void addTemplate(const std::string& address, const std::string& nodes, std::string_view tag = "room") {
        content.addTemplate(
            {source.file.path, fmt::format("<Screen address=\"{}\" tag=\"{}\" size=\"{} {}\">\n{}</Screen>\n", address,
                                           tag, canvas.width, canvas.height, nodes)});
    }

    // A rounded card in the room's tint, on which white furniture and lights show too.
    std::string onCard(const std::string& markup, const Frame& view) const {
        // Without a tint the fill is "none": the card itself is then invisible but still clips,
        // since a clip path goes by shape and not by fill.
        const std::string card =
            fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" fill="{}"/>)", view.x, view.y, view.width,
                        view.height, view.width * cornerShare, source.root().attribute("tint").as_string("none"));
        return fmt::format(R"svg(<clipPath id="card">{0}</clipPath>{0}<g clip-path="url(#card)">{1}</g>)svg", card,
                           markup);
    }

    // A room whose sign would lie under the name on its card moves the card's view with postcardTop="y".
    Frame postcardView() const {
        Frame view = defaultPostcardView;
        // Only the top edge moves; the size stays, so the postcard keeps its proportions.
        view.y = source.root().attribute("postcardTop").as_float(view.y);
        return view;
    }

    // The option's own thumb wins over the one on its step, which serves all options without their
    // own. Either is taken without a margin; only the fallback to the box adds one.
    Frame thumbView(pugi::xml_node option) const {
        for (pugi::xml_node element : {option, option.parent()}) {
            if (element.attribute("thumb")) return frameOf(element, "thumb").enclosingSquare(1);
        }
        return frameOf(option, "box").enclosingSquare(thumbMargin);
    }

    Frame frameOf(pugi::xml_node element, const char* attribute) const {
        Frame frame;
        std::istringstream numbers(element.attribute(attribute).value());
        // A missing attribute reads as empty text and fails here as well. x and y may be negative,
        // but the sizes must be positive, as addMiniature divides by the width.
        if (numbers >> frame.x >> frame.y >> frame.width >> frame.height && frame.width > 0 && frame.height > 0) {
            return frame;
        }
        throw ContentError(source.origin(element), fmt::format("{} must be \"x y width height\"", attribute));
    }

    Point markerOf(pugi::xml_node step) const {
        Point marker;
        if (std::istringstream(step.attribute("marker").value()) >> marker.x >> marker.y) return marker;
        throw ContentError(source.origin(step), "marker must be \"x y\"");
    }

    Content& content;
    // Held by reference, so the source must outlive the room.
    const XmlSource& source;
    // Built from the shared definitions, which must therefore be gathered before any room.
    const Sheet sheet;
    const int id;

    std::string layers;          // Template nodes, from back to front.
    std::string reselectPoints;  // Template nodes.
    std::string finishedRoom;    // SVG of the room with the first option of every step.
};

}  // namespace

void gatherRooms(Content& content) {
    content.forEachFile("art/rooms", ".svg", [&](SourceFile file) {
        const XmlSource source(std::move(file));
        // Files with another root element are passed over without an error.
        if (source.root().name() == std::string_view("room")) Room(content, source).expand();
    });
}

}  // namespace Pack
