#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace Language {

// Ties its node to a language key, and applies the key again whenever the language changes.
class LanguageBase : public Component {
public:
    // Stores the key and applies it.
    void SetContents(std::string newKey);
    virtual void OnSet() {}

    // Replaces what happens when the language changes.
    void SetEventFunc(Callback<> callback);
    void RemoveFunc();
    void ExecuteEventFunc() const { func_event(); }

    void onCreate() override;
    void onDestroy() override { RemoveFunc(); }

    std::string FIELD_AS(key, "languageKey");
    // Off, it shows its key only when asked.
    bool FIELD(bAwake, true);

private:
    Callback<> func_event;
};

class LanguageText : public LanguageBase {
public:
    void OnSet() override;
};

class LanguageImage : public LanguageBase {
public:
    void OnSet() override;
};

// Shows the template that the key names, as its child.
class LanguagePrefab : public LanguageBase {
public:
    void OnSet() override;

private:
    Ref<Node> targetTransform;
};

}  // namespace Language
