#pragma once

#include <vector>

#include "platform/core/Generator.h"
#include "shell/ui/BaseLayer.h"

class Image;
class Text;

// The loading screen: it runs the start-up's steps and then opens the board.
class LayerLogin : public BaseLayer {
public:
    void LoadingProgressChange(float progress);

    void onCreate() override;
    void open(Callback<> openCall) override;
    void onDestroy() override;

private:
    void InitLoginView();
    static std::vector<Generator<float>> GetLoaders();
    static void StartLoading(Callback<> callback);
    static void EnterGame();

    Ref<Image> FIELD(logoRImg);
    Ref<Image> FIELD(loadProgress);
    Ref<Text> FIELD(progressLabel);
};
