#pragma once
// The about box: the logo and what the program is for.

namespace velk {

class App;

// Opens the box, waits for a key or a click, and closes it.
void ShowAboutBox(App& app);

// The logo "VelkI" in the bitmap font at double size inside the open
// window: letter i at (left + 35 i, 10) in its slot colour over a ResultInk
// shadow. The drawing state is left as it was.
void DrawLargeLogo(App& app, int left);

}  // namespace velk
