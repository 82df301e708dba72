#pragma once
// "Działania arytmetyczne": two marked y(x) functions f and g combined into
// a new y(x) function f+g, f-g, f*g or f/g, built as formula text from the
// operands' texts and put in the current slot.

#include <cstdint>

#include "ui/menu_item.h"

namespace velk {

class App;

inline constexpr std::uint8_t kHelpContextFunctionOperations = 9;
// The operator of each item of the operator list, in list order.
inline constexpr char kFunctionOperators[] = "+-*/";

// The operator list: "Działanie    \"+\"" and the three others.
MenuList FunctionOperationList();

// The menu command: the operator list at (220, 3 LineHeight - 5) with the
// item chosen last highlighted (App::LastFunctionOperation), then
// CombineFunctions with the chosen operator. Esc ends it.
void FunctionOperationsCommand(App& app);

// Builds "(" f ")" op "(" g ")" from the first two marked objects, which
// must be the only marked ones and both y(x) functions; its interval is the
// smallest that holds both operands' intervals, its formulas copied. The
// result replaces the current slot's object and is marked. Each refusal
// shows its warning and changes nothing.
void CombineFunctions(App& app, char op);

}  // namespace velk
