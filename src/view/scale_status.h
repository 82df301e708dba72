#pragma once
// The two lines of the "Status" panel below the hints: the scale mode and the
// name of the current workspace or object file.

#include <string>
#include <string_view>

#include "model/plot_window.h"

namespace velk {

class App;

// The status-panel rows they take.
inline constexpr int kScaleStatusRow = 9;
inline constexpr int kFileNameStatusRow = 10;

// The file name as the panel shows it: lower case (ASCII letters; code page
// 852 letters keep their bytes, as everywhere), and when longer than `width`
// characters its first (width - n - 3) characters, "..." and the n
// characters of its last component (the file name with extension). A last
// component that alone is too long still appears whole after "...", and the
// panel's edge clips it. Code page 852 in and out.
std::string ShortenedFileName(std::string_view name, int width);

// Redraws both lines, "Skala=Auto" or "Skala=Użytkownika" and the shortened
// file name (code page 852), only on the tall screens (LineHeight above
// 12), where the panel has room for them below the hints. The drawing
// state, the viewport included, is left as it was.
void DrawScaleStatus(App& app, const PlotWindow& window, std::string_view currentFileName);

}  // namespace velk
