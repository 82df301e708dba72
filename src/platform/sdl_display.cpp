#include "platform/sdl_display.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

#include "platform/rgb_frame.h"
#include "platform/sdl_library.h"

namespace velk {
namespace {

// The window's first size: the largest multiple of 320x240 that leaves room
// on the desktop, at least 640x480.
void InitialWindowSize(const SdlLibrary& sdl, int& width, int& height) {
  width = 640;
  height = 480;
  SDL_DisplayMode desktop;
  if (sdl.GetDesktopDisplayMode(0, &desktop) != 0) return;
  for (int scale = 2; scale <= 8; ++scale) {
    const int w = 320 * scale, h = 240 * scale;
    // A tenth of the desktop stays free. On 1920x1080 the limits are 1728 and 972: scale 4 gives
    // 1280x960 and fits, scale 5 gives 1600x1200 and ends the loop, so 1280x960 is used.
    if (w > desktop.w * 9 / 10 || h > desktop.h * 9 / 10) break;
    width = w;
    height = h;
  }
}

// With neither an X nor a Wayland display SDL can only fall back on
// drivers that draw nowhere, and some of them print noise of their own
// first; a driver asked for by name still gets its try.
const SdlLibrary& SdlWhereADisplayIs() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    throw DisplayError("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  return Sdl();
}

}  // namespace

SdlDisplay::SdlDisplay(GraphicsMode mode, const std::string& title)
    : Library(SdlWhereADisplayIs()), ScreenWidth(GeometryOf(mode).Width), ScreenHeight(GeometryOf(mode).Height) {
  const SdlLibrary& sdl = Library;
  // The program counts SIGINT and SIGTERM itself (with SIGHUP), and its
  // waits end the program on them; SDL's own handlers are not wanted.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(std::string("cannot open a window: ") + sdl.GetError());
  }
  VideoStarted = true;
  // Without a display SDL falls back on drivers that draw nowhere; a window
  // nobody can see is no window. They count only when asked for by name
  // (the tests run with SDL_VIDEODRIVER=dummy).
  const std::string driver = sdl.GetCurrentVideoDriver() != nullptr ? sdl.GetCurrentVideoDriver() : "";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
      (requested == nullptr || strcasecmp(requested, driver.c_str()) != 0)) {
    Release();
    throw DisplayError("cannot open a window: no display found (SDL offers only its \"" + driver +
                       "\" video driver)");
  }
  // Nearest-neighbour keeps the 8x8 font sharp; linear filtering smears it.
  sdl.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  int width = 0, height = 0;
  InitialWindowSize(sdl, width, height);
  Window = sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE);
  if (Window != nullptr) {
    sdl.SetWindowMinimumSize(Window, 320, 240);
    Renderer = sdl.CreateRenderer(Window, -1, 0);
    if (Renderer == nullptr) Renderer = sdl.CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (Renderer != nullptr) {
    Texture = sdl.CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                ScreenHeight);
  }
  if (Texture == nullptr) {
    const std::string reason = sdl.GetError();
    Release();
    throw DisplayError("cannot open a window: " + reason);
  }
  sdl.StartTextInput();
  sdl.ShowCursor(SDL_DISABLE);
}

SdlDisplay::~SdlDisplay() { Release(); }

// Frees in reverse order of creation, because destroying a renderer also frees its textures. The
// cleared pointers and flag make a second call do nothing.
void SdlDisplay::Release() {
  const SdlLibrary& sdl = Library;
  if (Texture != nullptr) sdl.DestroyTexture(Texture);
  if (Renderer != nullptr) sdl.DestroyRenderer(Renderer);
  if (Window != nullptr) sdl.DestroyWindow(Window);
  Texture = nullptr;
  Renderer = nullptr;
  Window = nullptr;
  if (VideoStarted) sdl.QuitSubSystem(SDL_INIT_VIDEO);
  VideoStarted = false;
}

std::uint32_t SdlDisplay::WindowId() const { return Library.GetWindowID(Window); }

// Takes the full width first and falls back to the full height when that is too tall. For
// 1920x1080 the height would be 1440, so the picture becomes 1440x1080 at x 240, with corners
// (240, 0) and (1679, 1079), both inside it.
IntRect SdlDisplay::PictureRect(int outputWidth, int outputHeight) const {
  int width = outputWidth, height = outputWidth * 3 / 4;
  if (height > outputHeight) {
    height = outputHeight;
    width = outputHeight * 4 / 3;
  }
  // A tiny output can round a side down to 0, and ToScreen divides by the sides.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int x = (outputWidth - width) / 2, y = (outputHeight - height) / 2;
  return {x, y, x + width - 1, y + height - 1};
}

void SdlDisplay::SetTitle(const std::string& utf8) {
  if (Window != nullptr) Library.SetWindowTitle(Window, utf8.c_str());
}

void SdlDisplay::Present(const Framebuffer& frame) {
  const SdlLibrary& sdl = Library;
  if (frame.Width != ScreenWidth || frame.Height != ScreenHeight) {
    // The program switched modes: a texture of the new size.
    SDL_Texture* texture = sdl.CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                             frame.Width, frame.Height);
    // The old texture and sizes are still in place, so the window can be redrawn and the next
    // Present tries again.
    if (texture == nullptr) return;
    sdl.DestroyTexture(Texture);
    Texture = texture;
    ScreenWidth = frame.Width;
    ScreenHeight = frame.Height;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (sdl.LockTexture(Texture, nullptr, &pixels, &pitch) != 0) return;
  ConvertToXrgb(frame, static_cast<std::uint32_t*>(pixels), pitch);
  sdl.UnlockTexture(Texture);
  Redraw();
}

void SdlDisplay::Redraw() {
  const SdlLibrary& sdl = Library;
  int width = 0, height = 0;
  if (sdl.GetRendererOutputSize(Renderer, &width, &height) != 0) return;
  const IntRect picture = PictureRect(width, height);
  const SDL_Rect target{picture.X1, picture.Y1, picture.Width(), picture.Height()};
  sdl.SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  // Clears the whole output, which paints the bars; the back buffer's contents cannot be relied on
  // after a present.
  sdl.RenderClear(Renderer);
  sdl.RenderCopy(Renderer, Texture, nullptr, &target);
  sdl.RenderPresent(Renderer);
}

// Undoes the scaling of Redraw, but from the window size, since mouse events use window
// coordinates. With a 640x480 screen in a 1920x1080 window, x 960 gives (960 - 240) * 640 / 1440 =
// 320; x 100 lies in the left bar, gives -62 and is clamped to 0.
IntPoint SdlDisplay::ToScreen(int windowX, int windowY) const {
  const SdlLibrary& sdl = Library;
  int width = 0, height = 0;
  sdl.GetWindowSize(Window, &width, &height);
  const IntRect picture = PictureRect(width, height);
  const int x = static_cast<int>(static_cast<long long>(windowX - picture.X1) * ScreenWidth / picture.Width());
  const int y = static_cast<int>(static_cast<long long>(windowY - picture.Y1) * ScreenHeight / picture.Height());
  return {std::clamp(x, 0, ScreenWidth - 1), std::clamp(y, 0, ScreenHeight - 1)};
}

void SdlDisplay::ToggleFullscreen() {
  Library.SetWindowFullscreen(Window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

bool SdlDisplay::IsFullscreen() const {
  // SDL is asked each time instead of keeping a flag, so a refused switch leaves no wrong state.
  // The constant contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen counts.
  return (Library.GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlDisplay::SetPointerVisible(bool visible) { Library.ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace velk
