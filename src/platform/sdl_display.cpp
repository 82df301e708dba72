#include "platform/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/rgb_frame.h"

namespace velk {
namespace {

// The window's first size: the largest multiple of 320x240 that leaves room
// on the desktop, at least 640x480.
void InitialWindowSize(int& width, int& height) {
  width = 640;
  height = 480;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return;
  for (int scale = 2; scale <= 8; ++scale) {
    const int w = 320 * scale, h = 240 * scale;
    if (w > desktop.w * 9 / 10 || h > desktop.h * 9 / 10) break;
    width = w;
    height = h;
  }
}

}  // namespace

SdlDisplay::SdlDisplay(GraphicsMode mode, const std::string& title)
    : ScreenWidth(GeometryOf(mode).Width), ScreenHeight(GeometryOf(mode).Height) {
  // The program counts SIGINT and SIGTERM itself (with SIGHUP), and its
  // waits end the program on them; SDL's own handlers are not wanted.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(std::string("cannot open a window: ") + SDL_GetError());
  }
  VideoStarted = true;
  // Without a display SDL falls back on drivers that draw nowhere; a window
  // nobody can see is no window. They count only when asked for by name
  // (the tests run with SDL_VIDEODRIVER=dummy).
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
      (requested == nullptr || SDL_strcasecmp(requested, driver.c_str()) != 0)) {
    Release();
    throw DisplayError("cannot open a window: no display found (SDL offers only its \"" + driver +
                       "\" video driver)");
  }
  // Nearest-neighbour keeps the 8x8 font sharp; linear filtering smears it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  int width = 0, height = 0;
  InitialWindowSize(width, height);
  Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE);
  if (Window != nullptr) {
    SDL_SetWindowMinimumSize(Window, 320, 240);
    Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (Renderer == nullptr) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (Renderer != nullptr) {
    Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                ScreenHeight);
  }
  if (Texture == nullptr) {
    const std::string reason = SDL_GetError();
    Release();
    throw DisplayError("cannot open a window: " + reason);
  }
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_DISABLE);
}

SdlDisplay::~SdlDisplay() { Release(); }

void SdlDisplay::Release() {
  if (Texture != nullptr) SDL_DestroyTexture(Texture);
  if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
  if (Window != nullptr) SDL_DestroyWindow(Window);
  Texture = nullptr;
  Renderer = nullptr;
  Window = nullptr;
  if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  VideoStarted = false;
}

std::uint32_t SdlDisplay::WindowId() const { return SDL_GetWindowID(Window); }

IntRect SdlDisplay::PictureRect(int outputWidth, int outputHeight) const {
  int width = outputWidth, height = outputWidth * 3 / 4;
  if (height > outputHeight) {
    height = outputHeight;
    width = outputHeight * 4 / 3;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int x = (outputWidth - width) / 2, y = (outputHeight - height) / 2;
  return {x, y, x + width - 1, y + height - 1};
}

void SdlDisplay::Present(const Framebuffer& frame) {
  if (frame.Width != ScreenWidth || frame.Height != ScreenHeight) {
    // The program switched modes: a texture of the new size.
    SDL_Texture* texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                             frame.Width, frame.Height);
    if (texture == nullptr) return;
    SDL_DestroyTexture(Texture);
    Texture = texture;
    ScreenWidth = frame.Width;
    ScreenHeight = frame.Height;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(Texture, nullptr, &pixels, &pitch) != 0) return;
  ConvertToXrgb(frame, static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(Texture);
  Redraw();
}

void SdlDisplay::Redraw() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(Renderer, &width, &height) != 0) return;
  const IntRect picture = PictureRect(width, height);
  const SDL_Rect target{picture.X1, picture.Y1, picture.Width(), picture.Height()};
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  SDL_RenderCopy(Renderer, Texture, nullptr, &target);
  SDL_RenderPresent(Renderer);
}

IntPoint SdlDisplay::ToScreen(int windowX, int windowY) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(Window, &width, &height);
  const IntRect picture = PictureRect(width, height);
  const int x = static_cast<int>(static_cast<long long>(windowX - picture.X1) * ScreenWidth / picture.Width());
  const int y = static_cast<int>(static_cast<long long>(windowY - picture.Y1) * ScreenHeight / picture.Height());
  return {std::clamp(x, 0, ScreenWidth - 1), std::clamp(y, 0, ScreenHeight - 1)};
}

void SdlDisplay::SetPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace velk
