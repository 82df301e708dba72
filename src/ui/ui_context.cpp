/*
 * Assembles the context that windows and dialogs share, and supplies a platform that runs from a
 * key script without a display. Construction goes from the screen to the platform made for it,
 * then to the input that reads both.
 */
#include "ui/ui_context.h"

#include <stdexcept>
#include <utility>

#include "platform/script_event_source.h"

namespace velk {
namespace {

PlatformParts Checked(PlatformParts parts) {
  // Checked before Input is built, because its initialiser dereferences these pointers.
  if (!parts.Time || !parts.Shown || !parts.Events) {
    throw std::invalid_argument("a platform needs a clock, a display and an event source");
  }
  return parts;
}

}  // namespace

EdgeColourTable MakeEdgeColours(std::uint8_t darkEdge) {
  EdgeColourTable table{};
  for (int back : {0, 1, 3, 6, 7, 8}) table[back] = {15, darkEdge};
  table[4] = {15, 13};
  table[15] = {13, darkEdge};
  return table;
}

PlatformFactory HeadlessPlatformFor(KeyScript script, ScriptChecks checks) {
  // The factory may be called more than once (one context after another);
  // each call's source starts the shared script from its beginning.
  return [script = std::make_shared<const KeyScript>(std::move(script)), checks](const Framebuffer& screen) {
    PlatformParts parts;
    parts.Time = std::make_unique<VirtualClock>();
    parts.Shown = std::make_unique<NullDisplay>();
    // The clock has to exist first; being on the heap, it keeps its address when the parts are
    // moved out.
    parts.Events = std::make_unique<ScriptEventSource>(script, screen, *parts.Time, nullptr, checks);
    return parts;
  };
}

UiContext::UiContext(GraphicsMode mode, const PlatformFactory& makePlatform)
    : Screen(mode),
      Graphics(Screen),
      Platform(Checked(makePlatform(Screen))),
      Input(*Platform.Events, *Platform.Shown, Screen, *Platform.Time),
      Layout(Graphics.MaxX(), Graphics.MaxY()),
      EdgeColours(MakeEdgeColours(ColourRoles::Initial().DarkEdge)) {
  // Colours already holds the sixteen-colour defaults, so only the two-colour case replaces them.
  if (Graphics.MaxColour() >= 15) {
    SetLayoutPalette(Graphics);
  } else {
    Colours = ColourRoles::TwoColour();
  }
}

}  // namespace velk
