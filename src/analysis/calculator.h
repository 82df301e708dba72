#pragma once
// "Kalkulator": expressions of the formula language evaluated at
// x = y = 0, each answer shown in "Odpowiedź:" while the expression stays in
// the edit line for the next one, until Esc.

namespace velk {

class App;

void CalculatorCommand(App& app);

}  // namespace velk
