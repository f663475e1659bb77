#pragma once

#include <filesystem>
#include <string>

#include "lab/play/HeadlessGame.h"
#include "lab/play/Player.h"

// Declares one picture of the gallery. The body finds `game` on the main board, with every guide done and the
// player at level 1, and opens its screen with believable data; the picture is taken a second later.
//
//   GALLERY(RenamePop) { GUIManager::addPop<RenamePop>(); }
#define GALLERY(Name) GALLERY_ENTRY(Name, true)
// The same for a body that starts the game itself.
#define GALLERY_UNSTARTED(Name) GALLERY_ENTRY(Name, false)

#define GALLERY_ENTRY(Name, isStarted)                                                                \
    static void show##Name(HeadlessGame&, Player&);                                                   \
    [[maybe_unused]] static const bool isListed##Name = Gallery::add({#Name, show##Name, isStarted}); \
    static void show##Name([[maybe_unused]] HeadlessGame& game, [[maybe_unused]] Player& player)

// Opens every screen in each language and shape of window, checks it and takes its picture.
class Gallery {
public:
    struct Entry {
        std::string name;
        void (*show)(HeadlessGame& game, Player& player);
        bool isStarted;
    };
    struct Options {
        std::filesystem::path folder;
        // Only the entries whose names hold one of these.
        std::vector<std::string> only;
        // Only English at 9:16.
        bool quick = false;
        bool noPictures = false;
        int jobs = 2;
    };

    static bool add(Entry entry);
    // By name.
    static const std::vector<Entry>& entries();
    // Returns the exit code.
    static int run(const Options& options);

    // The home screen at `level`, as a player comes to it: what the level brings closed, and the dialogs that home
    // opens by itself, such as the wishing pass that level 12 brings, closed too.
    static void openHome(HeadlessGame& game, Player& player, int level);
};
