// Feeds arbitrary bytes to the expression editor as keys (pairs of character
// and scan code, with a keypad label and a pointer column) and checks that
// its state stays within the text and the edit line after every key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/expression_editor.h"
#include "ui/keypad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  if (size < 1) return 0;
  const Keypad keys;
  ExpressionText initial;
  initial.Assign(std::string_view(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(data[0], size - 1)));
  ExpressionEditor editor(initial);
  for (std::size_t i = 1 + initial.size(); i + 3 < size; i += 4) {
    EditorInput input;
    input.Key = data[i];
    input.Scan = data[i] == 0 ? data[i + 1] : 0;
    input.PointerColumn = static_cast<std::int8_t>(data[i + 2]);
    input.HighlightedLabel = keys.Label(data[i + 3] % Keypad::kRows, (data[i + 3] / Keypad::kRows) % Keypad::kColumns);
    const EditOutcome outcome = editor.Apply(input);
    const int length = static_cast<int>(editor.Text().size());
    if (editor.Start() < 1 || editor.Col() < 0 || editor.Col() > ExpressionEditor::kVisibleWidth) std::abort();
    if (editor.EditPosition() > length + 1) std::abort();
    if (editor.VisiblePart().size() > static_cast<std::size_t>(ExpressionEditor::kVisibleWidth) + 1) std::abort();
    if (outcome != EditOutcome::Continue) break;
  }
  return 0;
}
