/*
 * Builds the loading bar from its prefab under a given parent and passes progress values on to its
 * slider unchanged.
 */
#include "shell/ui/LoadingPanel.h"

#include "platform/ui/Slider.h"
#include "shell/ui/GUIManager.h"

COMPONENT(LoadingPanel);

Ref<LoadingPanel> LoadingPanel::GetLoadPanel(const Ref<Node>& parent) {
    return GUIManager::LoadResource("Prefabs/LoadingPanel")->instantiate(parent)->get<LoadingPanel>();
}

void LoadingPanel::OnProgressChange(float progress) {
    _progresSlider->setValue(progress);
}
