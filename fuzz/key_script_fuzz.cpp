// Key scripts come from files a user writes: any text must parse or be
// refused with a ScriptError, never crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const velk::KeyScript script =
        velk::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const velk::ScriptStep& step : script) {
      if (step.Line < 1) __builtin_trap();
    }
  } catch (const velk::ScriptError& error) {
    if (error.Line < 1) __builtin_trap();
  }
  return 0;
}
