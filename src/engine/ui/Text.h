#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Catalogue.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };
    Text() { raycastTarget = false; }
    std::string text;  // English; what is drawn is Shown()
    float fontSize = 36;
    Align alignment = Align::Center;
    bool bold = false;
    bool translate = true;           // false for names that stay as written (a player's, a language's own)
    std::vector<std::string> names;  // names inside `text` that stay as written (a restaurant's)

    // The player's text size, a factor on every text's fontSize when it is drawn and measured; a text
    // that then outgrows its box shrinks or wraps inside it as a long translation does.
    static inline float sizeScale = 1.0f;
    float DrawnSize() const { return fontSize * sizeScale; }

    // `text` in the current language; every measuring and drawing of a text goes through here.
    const std::string& Shown() const {
        if (!translate) return text;
        if (shownVersion_ != Catalogue::version() || shownFrom_ != text) {
            shown_ = Catalogue::Translate(text, names);
            shownFrom_ = text;
            shownVersion_ = Catalogue::version();
        }
        return shown_;
    }

private:
    mutable std::string shownFrom_, shown_;
    mutable std::uint64_t shownVersion_ = 0;
};

}  // namespace engine
