// A font of the renderer, handed out by XRenderer::DefaultFont and for the
// project's Font assets. The renderer owns it; the system only measures text
// with it and passes it back to the renderer's text drawing.
#pragma once

class XFont {
public:
    // Pixels.
    virtual int TextWidth(const char* text) = 0;
    // The height of the text in pixels; with null, the line height.
    virtual int TextHeight(const char* text) = 0;

protected:
    ~XFont() = default;  // never deleted through this interface
};
