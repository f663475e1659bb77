#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Ease.h"
#include "platform/core/Signal.h"
#include "platform/scene/Node.h"

// The keys of one node in a clip. Each list of values is spread evenly over the clip's length.
struct ClipTrack {
    // The name of a node below the animator's; empty for its own.
    std::string node;
    std::vector<float> x, y, scale, scaleX, scaleY, rotation, alpha;
    Ease ease = Ease::InOutSine;
};

// A named motion, written in a template or in the kit.
struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<ClipTrack> tracks;
};

// Plays clips on its node and those below. A clip sets the nodes' `Pose`, so it never disturbs layout or tweens.
// Disabling the animator puts them back at rest.
class Animator : public Component {
public:
    // What one track is playing or will play.
    struct Entry {
        std::shared_ptr<const Clip> clip;
        bool loop = false;
        // Seconds to wait after the entry before it has played once.
        float delay = 0;
        float time = 0;
        float speed = 1;
        // Each time it reaches its end.
        Callback<> onComplete;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    // Replaces all that the track plays. An unknown name throws. Without `loop` the clip's own setting holds.
    EntryPtr play(std::string_view name, std::optional<bool> loop = {}, int track = 0);
    EntryPtr queue(std::string_view name, std::optional<bool> loop = {}, float delay = 0, int track = 0);
    void stop();
    // Empty when the track plays nothing.
    std::string_view playing(int track = 0) const;

    // The node's own clips first, then the kit's. Null when there is none.
    std::shared_ptr<const Clip> findClip(std::string_view name) const;
    // Of the clip that it starts with, or else its first; 0 when it has none.
    float firstClipLength() const;
    void addClip(std::shared_ptr<const Clip> clip);

    void onEnable() override;
    void onDisable() override;
    void update() override;

    struct OwnClips {
        std::vector<std::shared_ptr<const Clip>> list;
    };

private:
    EntryPtr makeEntry(std::string_view name, std::optional<bool> loop) const;
    void advance(int track);
    void showPoses();

    // Played whenever the animator is enabled with nothing else to play.
    std::string FIELD_AS(firstClip, "clip");
    // Starts the first clip at a random point, so that neighbours do not move in step.
    bool FIELD(randomPhase);
    // How long the first clip holds its first pose, once enabled, before it plays.
    float FIELD(clipDelay);
    OwnClips FIELD(ownClips);

    std::vector<std::deque<EntryPtr>> tracks;
    std::vector<Ref<Node>> posed;
    float delayLeft = 0;
};
