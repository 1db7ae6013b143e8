// The console generator's door to widget nodes: what it asks of a widget or the page header without seeing their classes.
#pragma once

#include <string>

class Emitter;
class Statement;

namespace irvam_ui {

// The word a widget was written with; empty for any other node.
std::string widgetWord(Statement const* s);

// Emits a page header or a widget met as a statement, drawn where it
// stands, and says true; says false, emitting nothing, for any other node.
bool visitWidgetStatement(Emitter& g, Statement const* s);

// Draws a widget that is a page's body from the page's origin and says true;
// says false, drawing nothing, when the body is not a widget.
bool renderPageBody(Emitter& g, Statement const* body);

// A page header property written as a plain string literal, taken as written.
// A text beginning with "#" reads as a colour literal, so a background in hex
// arrives as one and is taken as its text too. The fallback for anything else,
// and when the header is not a page header.
std::string headerText(Statement const* header, const char* key, const char* fallback);

}  // namespace irvam_ui
