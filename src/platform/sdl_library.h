#pragma once
// The window library, opened at run time when the first window opens. The
// program is not linked with SDL: a run that never opens a window (the
// headless backend, the tests, batch runs with key scripts) never loads SDL
// nor the sound, X11, Wayland and D-Bus libraries that SDL pulls in, which
// cost more than the whole rest of the program's start.

#include <SDL.h>

namespace velk {

// The SDL functions the window and its events use.
struct SdlLibrary {
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_GetDesktopDisplayMode) GetDesktopDisplayMode;
  decltype(&SDL_CreateWindow) CreateWindow;
  decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize;
  decltype(&SDL_GetWindowSize) GetWindowSize;
  decltype(&SDL_GetWindowFlags) GetWindowFlags;
  decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen;
  decltype(&SDL_GetWindowID) GetWindowID;
  decltype(&SDL_SetWindowTitle) SetWindowTitle;
  decltype(&SDL_GetModState) GetModState;
  decltype(&SDL_DestroyWindow) DestroyWindow;
  decltype(&SDL_CreateRenderer) CreateRenderer;
  decltype(&SDL_GetRendererOutputSize) GetRendererOutputSize;
  decltype(&SDL_SetRenderDrawColor) SetRenderDrawColor;
  decltype(&SDL_RenderClear) RenderClear;
  decltype(&SDL_RenderCopy) RenderCopy;
  decltype(&SDL_RenderPresent) RenderPresent;
  decltype(&SDL_DestroyRenderer) DestroyRenderer;
  decltype(&SDL_CreateTexture) CreateTexture;
  decltype(&SDL_LockTexture) LockTexture;
  decltype(&SDL_UnlockTexture) UnlockTexture;
  decltype(&SDL_DestroyTexture) DestroyTexture;
  decltype(&SDL_StartTextInput) StartTextInput;
  decltype(&SDL_ShowCursor) ShowCursor;
  decltype(&SDL_PollEvent) PollEvent;
  decltype(&SDL_WaitEventTimeout) WaitEventTimeout;
};

// The library, opened and its functions found on the first call; every
// later call gives the same functions. Throws DisplayError when the library
// or one of its functions cannot be found (then a later call tries again).
const SdlLibrary& Sdl();

}  // namespace velk
