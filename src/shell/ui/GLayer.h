#pragma once

// The sorting orders of raised UI. Plug-ins draw at 10, bottom layers at 20 and pops at 30.
enum class GLayer : int {
    Invalid = 0,
    ReviewPanel = 28,
    ProductMove = 29,
    ProductBag = 31,
    DeskContent = 41,
    TeacherTarget = 45,
    TeacherHand = 46,
    Top = 99,
    TasksSidePanel = 100,
    TopTop = 100,
};

// The message and waiting dialogs lie above everything that has a name.
constexpr int alertSortLayer = 101;
