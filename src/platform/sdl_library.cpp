#include "platform/sdl_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/display.h"

namespace velk {
namespace {

// The run-time library's name first (the package libsdl2-2.0-0), then the
// development link, which a build from source may be the only one to have.
constexpr const char* kLibraryNames[] = {"libSDL2-2.0.so.0", "libSDL2.so"};

void* OpenLibrary() {
  std::string reasons;
  for (const char* name : kLibraryNames) {
    // RTLD_GLOBAL: SDL opens its video and sound drivers' libraries itself,
    // and they expect its symbols.
    if (void* handle = dlopen(name, RTLD_NOW | RTLD_GLOBAL)) return handle;
    const char* reason = dlerror();
    reasons += std::string(reasons.empty() ? "" : "; ") + (reason != nullptr ? reason : name);
  }
  throw DisplayError("the window library SDL2 cannot be loaded (" + reasons + ")");
}

template <class Function>
void Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) throw DisplayError(std::string("the window library SDL2 has no ") + name);
}

SdlLibrary Load() {
  // The library stays loaded to the end: SDL keeps threads and handlers of
  // its drivers that must not lose their code, and a second window finds it
  // at once.
  void* const handle = OpenLibrary();
  SdlLibrary sdl{};
  Find(handle, "SDL_InitSubSystem", sdl.InitSubSystem);
  Find(handle, "SDL_QuitSubSystem", sdl.QuitSubSystem);
  Find(handle, "SDL_GetError", sdl.GetError);
  Find(handle, "SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver);
  Find(handle, "SDL_SetHint", sdl.SetHint);
  Find(handle, "SDL_GetDesktopDisplayMode", sdl.GetDesktopDisplayMode);
  Find(handle, "SDL_CreateWindow", sdl.CreateWindow);
  Find(handle, "SDL_SetWindowMinimumSize", sdl.SetWindowMinimumSize);
  Find(handle, "SDL_GetWindowSize", sdl.GetWindowSize);
  Find(handle, "SDL_GetWindowFlags", sdl.GetWindowFlags);
  Find(handle, "SDL_SetWindowFullscreen", sdl.SetWindowFullscreen);
  Find(handle, "SDL_GetWindowID", sdl.GetWindowID);
  Find(handle, "SDL_SetWindowTitle", sdl.SetWindowTitle);
  Find(handle, "SDL_GetModState", sdl.GetModState);
  Find(handle, "SDL_DestroyWindow", sdl.DestroyWindow);
  Find(handle, "SDL_CreateRenderer", sdl.CreateRenderer);
  Find(handle, "SDL_GetRendererOutputSize", sdl.GetRendererOutputSize);
  Find(handle, "SDL_SetRenderDrawColor", sdl.SetRenderDrawColor);
  Find(handle, "SDL_RenderClear", sdl.RenderClear);
  Find(handle, "SDL_RenderCopy", sdl.RenderCopy);
  Find(handle, "SDL_RenderPresent", sdl.RenderPresent);
  Find(handle, "SDL_DestroyRenderer", sdl.DestroyRenderer);
  Find(handle, "SDL_CreateTexture", sdl.CreateTexture);
  Find(handle, "SDL_LockTexture", sdl.LockTexture);
  Find(handle, "SDL_UnlockTexture", sdl.UnlockTexture);
  Find(handle, "SDL_DestroyTexture", sdl.DestroyTexture);
  Find(handle, "SDL_StartTextInput", sdl.StartTextInput);
  Find(handle, "SDL_ShowCursor", sdl.ShowCursor);
  Find(handle, "SDL_PollEvent", sdl.PollEvent);
  Find(handle, "SDL_WaitEventTimeout", sdl.WaitEventTimeout);
  return sdl;
}

}  // namespace

const SdlLibrary& Sdl() {
  // Set once and never changed: the functions of the one library.
  static const SdlLibrary library = Load();
  return library;
}

}  // namespace velk
