#pragma once
// The about box: the logo and what the program is for.

namespace velk {

class App;

// Opens the box, waits for a key or a click, and closes it.
void ShowAboutBox(App& app);

}  // namespace velk
