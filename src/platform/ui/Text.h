#pragma once

#include <functional>
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

NAMED_ENUM(TextAlign, Left, Center, Right);
NAMED_ENUM(VerticalAlign, Top, Middle, Bottom);

// Draws UTF-8 text with "<color=#RRGGBB>" tags. It wraps to its node's width and shrinks rather than overflow.
class Text : public Graphic {
public:
    // Gives the words for a language key.
    using Translator = std::function<std::string(const std::string& key)>;
    static void setTranslator(Translator translator);
    // Looks up the words of every text that has a key again.
    static void retranslateAll();

    const std::string& text() const;
    // Ends any tie to a language key.
    void setText(std::string text);
    const std::string& key() const { return languageKey; }
    // Shows the words for the key, now and after every change of language.
    void setKey(std::string key);

    float fontSize() const { return size; }
    void setFontSize(float fontSize);
    void setOutlineColor(const Color& color);
    void setShadowColor(const Color& color);

    // On one line; and wrapped to the node's present width.
    float preferredWidth();
    float preferredHeight();
    // Lines and characters as they are drawn, in the node's local units.
    const TextLayout& layout();
    // True when it does not fit its node even at the smallest size.
    bool overflows();
    // Has the glyphs of its words drawn ahead, at the size that it asks for, before it is first shown, and the
    // printable Latin characters in a size or an outline not seen before, also where its words are still to be bound.
    void drawGlyphsAhead() const;
    // Between frames, those of its words as it reads now that are drawn already go onto the atlas's pages. Gives
    // whether none of them is still being drawn.
    bool putGlyphsAhead() const;
    // Whether the glyphs of its words as it reads now, at the size that it asks for, stand on the atlas's pages.
    bool hasGlyphsOnThePages() const;

    void paint(Painter& painter, const Rect& box) override;
    float preferredSize(int axis) override;
    void onFieldsChanged() override;

private:
    void changed();
    TextStyle styleAt(float fontSize) const;
    const TextLayout& layoutIn(const Rect& box);
    void layOut(std::string_view shown, float fontSize, const Rect& box);
    void shorten(const Rect& box);

    mutable std::string FIELD_AS(words, "text");
    std::string FIELD_AS(languageKey, "key");
    float FIELD_AS(size, "fontSize", 26);
    float FIELD(minFontSize, 18);
    FontWeight FIELD(weight, FontWeight::Heavy);
    TextAlign FIELD(align, TextAlign::Center);
    VerticalAlign FIELD(valign, VerticalAlign::Middle);
    bool FIELD(wrap, true);
    // For words of any length: what does not fit at the smallest size gives way to "…".
    bool FIELD(ellipsis);
    float FIELD(lineSpacing, 1.2f);
    float FIELD(outline);
    Color FIELD(outlineColor);
    // How far below the text its shadow lies.
    float FIELD(textShadow);
    Color FIELD(shadowColor);

    mutable int translatedAt = -1;
    TextLayout laidOut;
    std::optional<Rect> laidOutIn;
    bool tooLarge = false;
    // The last answers of `preferredSize`, and the width that the height was for.
    float naturalWidth = -1;
    Vec2 wrappedSize{-1};
};
