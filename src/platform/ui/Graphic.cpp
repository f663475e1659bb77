#include "platform/ui/Graphic.h"

#include <atomic>

#include "platform/render/Painter.h"
#include "platform/scene/Scene.h"

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::setColor(const Color& color) {
    if (std::exchange(tint, color) != color) changedLooks();
}

void Graphic::setGray(Gray mode) {
    if (std::exchange(grayMode, mode) != mode) changedLooks();
}

void Graphic::onFieldsChanged() {
    changes = nextRevision();
    self().invalidateLayout();
}

// What a graphic drew is let go while it draws nothing.
void Graphic::onDisable() {
    drawnShapes.reset();
}

void Graphic::changedLooks() const {
    changes = nextRevision();
    Scene::touch();
}

uint64_t Graphic::nextRevision() {
    // Graphics may be made on the loading threads.
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

COMPONENT(Graphic);
