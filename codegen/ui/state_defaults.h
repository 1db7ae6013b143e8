// What a named state reads before the program sets it: the default of a widget it shows, and of a read in code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Emitter;
class WidgetNode;

namespace irvam_ui {

// The named state that decides whether the widget shows: the first visibility property present; "" for none.
std::string visibilityName(WidgetNode const& node);

// The default a widget shown by the named state `name` asks with: 0 (hidden) for the words whose widgets open on
// demand and for names that say modal or drop-down, 1 otherwise; of a row of reviews only the first shows.
int32_t defaultVisibility(WidgetNode const& node, std::string const& name);

// The default the page's widgets showing `name` start it with (hidden when any of them starts hidden); none when no
// widget shows it.
std::optional<int32_t> shownNameDefault(Emitter& g, std::string const& name);

// The default a read of the named state in code (காட்சி_நிலை.name) asks with. A name that widgets of the page
// show reads as they start, hidden when any of them starts hidden (where a toggle of it starts too), so that
// flipping what was read opens a hidden menu at the first press; a name no widget shows reads 1, except the
// names of boxes that open on demand.
int32_t namedStateReadDefault(Emitter& g, std::string const& name);

}  // namespace irvam_ui
