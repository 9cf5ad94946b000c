/*
 * Makes Labels and applies their text, font, size, alignment and box from a layout. Each property
 * is read into a local first and reaches the label only when it has the right form and range. A
 * refused value leaves the label as it was, so one bad property does not spoil the others. Names
 * not known here go on to NodeLoader.
 */
#include "engine/layout/LabelLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/text/Label.h"

namespace eng {

namespace {

// Beyond these a label's bitmap would be far larger than any screen.
constexpr float kMaxFontSize = 1024.0f;
// Applies to width and height separately: 4096 by 4096 is accepted, 4097 by 10 is not.
constexpr float kMaxBox = 4096.0f;

}  // namespace

Node* LabelLoader::createNode() {
    return Label::create();
}

void LabelLoader::onHandleProperty(Node* node, const std::string& name, const Value& value,
                                   LayoutReader& reader) {
    auto* label = dynamic_cast<Label*>(node);
    // Without a Label there is nothing to set, so even "text" is left to the base loader.
    if (!label) {
        NodeLoader::onHandleProperty(node, name, value, reader);
        return;
    }
    std::string text;
    if (name == "text") {
        if (readString(reader, name, value, text)) label->setString(text);
    } else if (name == "font") {
        if (readString(reader, name, value, text)) label->setFontName(text);
    } else if (name == "fontSize") {
        float size = 0;
        if (!readNumber(reader, name, value, size)) return;
        // The upper limit itself passes: 1024 is set, while 0 and 1025 are logged and ignored.
        if (size <= 0 || size > kMaxFontSize)
            reader.logProblem("\"fontSize\" %g is not above 0 and at most %g; ignored", double(size),
                              double(kMaxFontSize));
        else
            label->setFontSize(size);
    } else if (name == "alignment") {
        if (!readString(reader, name, value, text)) return;
        if (text == "left")
            label->setHorizontalAlignment(TextHAlignment::Left);
        else if (text == "center")
            label->setHorizontalAlignment(TextHAlignment::Center);
        else if (text == "right")
            label->setHorizontalAlignment(TextHAlignment::Right);
        else
            reader.logProblem("\"alignment\" is \"%s\", not left, center or right; ignored", text.c_str());
    } else if (name == "verticalAlignment") {
        if (!readString(reader, name, value, text)) return;
        if (text == "top")
            label->setVerticalAlignment(TextVAlignment::Top);
        else if (text == "center")
            label->setVerticalAlignment(TextVAlignment::Center);
        else if (text == "bottom")
            label->setVerticalAlignment(TextVAlignment::Bottom);
        else
            reader.logProblem("\"verticalAlignment\" is \"%s\", not top, center or bottom; ignored",
                              text.c_str());
    } else if (name == "dimensions") {
        Vec2 box;
        if (!readPair(reader, name, value, box)) return;
        // Zero is let through, unlike for the font size, because a zero side has a meaning of its
        // own. One bad side refuses the pair, so the box is never half changed.
        if (box.x < 0 || box.y < 0 || box.x > kMaxBox || box.y > kMaxBox)
            reader.logProblem("\"dimensions\" must be 0 to %g each; ignored", double(kMaxBox));
        else
            label->setDimensions(box.x, box.y);
    } else {
        NodeLoader::onHandleProperty(node, name, value, reader);
    }
}

}  // namespace eng
