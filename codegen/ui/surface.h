// The colour under the widget being drawn (page, box, card, dialog), so default text colours stay readable on it.
#pragma once

#include <optional>
#include <string>

#include "codegen/ui/widget_frame.h"

namespace irvam_ui {

// The page's colour: the header's background, else the page's own default (white).
std::string pageBackgroundText(Emitter& g);
// The innermost painted surface's colour text, or the page's.
std::string currentSurfaceText(Emitter& g);
// A text colour that reads on the current surface: dark on light, light on dark.
std::string readableTextColour(Emitter& g);
// The same choice for a known surface colour text.
std::string readableTextColourOn(std::string const& surface);

// While it lives, children are drawn on this colour (ignored when the colour is unknown at
// compile time or mostly transparent: the surface beneath still shows).
class SurfaceScope {
public:
    SurfaceScope(Emitter& g, std::string const& colour);
    ~SurfaceScope();
    SurfaceScope(SurfaceScope const&) = delete;
    SurfaceScope& operator=(SurfaceScope const&) = delete;

private:
    Emitter& g_;
    bool pushed_ = false;
};

}  // namespace irvam_ui
