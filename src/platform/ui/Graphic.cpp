#include "platform/ui/Graphic.h"

#include "platform/scene/Scene.h"

void Graphic::setColor(const Color& color) {
    if (std::exchange(tint, color) != color) Scene::touch();
}

void Graphic::setGray(Gray mode) {
    if (std::exchange(grayMode, mode) != mode) Scene::touch();
}

void Graphic::onFieldsChanged() {
    self().invalidateLayout();
}

COMPONENT(Graphic);
