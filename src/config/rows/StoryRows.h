#pragma once

#include <string>

#include "config/rows/IConfigbattle.h"
#include "platform/core/Fields.h"

class Text;

// A text with a column for each language.
struct cf_storyDialogBase {
    std::string FIELD(ChineseSimplified);
    std::string FIELD(ChineseTraditional);
    std::string FIELD(English);
    std::string FIELD(French);
    std::string FIELD(German);
    std::string FIELD(Japanese);
    std::string FIELD(Korean);
    std::string FIELD(Portuguese);
    std::string FIELD(Russian);
    std::string FIELD(Spanish);
    std::string FIELD(Indonesian);
    std::string FIELD(Thai);
    std::string FIELD(Vietnamese);

    // The text in the current language, or else in English.
    const std::string& getLang() const;
    void setLang(const Ref<Text>& text) const;
};

// A line of a chapter.
struct cf_storyDialog : cf_storyDialogBase {
    int FIELD(id);
    int FIELD(chapterId);
    int FIELD(roleId);
};

// Something that a waiting customer may say.
struct cf_storyRandomDialog : IConfigbattle, cf_storyDialogBase {
    int FIELD(roleId);
};

// A name, description or title.
struct cf_storyLang : cf_storyDialogBase {
    int FIELD(id);
};

struct cf_storyBiographyDialog : cf_storyDialogBase {
    int FIELD(id);
    int FIELD(biographyId);
};

struct cf_storyChapter : IConfigbattle {
    int FIELD(type);  // 1: the story of an order day
    int FIELD(day);
    std::string FIELD(roleIds);  // who must be waiting
    int FIELD(chapterId);
    std::string FIELD(unlockBiographyId);
};

struct cf_storyRole {
    int FIELD(id);
    int FIELD(nameLangId);
    int FIELD(descLangId);

    void setNameLang(const Ref<Text>& text) const;
    void setDescLang(const Ref<Text>& text) const;
};

struct cf_storyRoleBiography {
    int FIELD(id);
    int FIELD(roleId);
    int FIELD(biographyId);
    int FIELD(titleLangId);

    void setTitleLang(const Ref<Text>& text) const;
};
