#pragma once
// The small windows that show a result until the user presses a key: each
// opens at a caller-given top-left corner, 160 pixels wide, in ResultBack
// with its text in ResultInk, and closes again after WaitKeyPrompt. Values
// are written with FormatReal.

#include <initializer_list>
#include <string>
#include <string_view>

#include "formula/real.h"
#include "platform/geometry_types.h"
#include "ui/ui_context.h"

namespace velk {

// A result window over `rect` with the title (code page 852 bytes) and one
// row each from row 1, column 1; waits for a key and closes.
void ShowResultRows(UiContext& ui, const IntRect& rect, std::string_view title,
                    std::initializer_list<std::string> rows);

// "a=" a, "b=" b and `letter` "=" value, one a row. The title is code page
// 852 bytes; letter is one character, as "S" or "L".
void ShowIntervalResult(UiContext& ui, int x, int y, std::string_view title, Real a, Real b, char letter,
                        Real value);
// As above with "S=" s between the interval and the value.
void ShowIntervalAreaResult(UiContext& ui, int x, int y, std::string_view title, Real a, Real b, Real s,
                            char letter, Real value);
// "Obrót łamanej": "S=" area and "V=" volume.
void ShowPolylineRotationResult(UiContext& ui, int x, int y, Real area, Real volume);
// "Odpowiedź:" with the value alone.
void ShowAnswer(UiContext& ui, int x, int y, Real value);

}  // namespace velk
