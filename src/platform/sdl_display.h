#pragma once
// The SDL window: resizable, showing the framebuffer at 4:3 in every mode
// (as the monitors did, so 640x350 and 640x200 are stretched vertically),
// centred with black bars, through a streaming texture.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/geometry_types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace velk {

struct SdlLibrary;

class SdlDisplay final : public Display {
 public:
  // Opens the window for the mode's screen size, loading SDL first if no
  // window has yet. Throws DisplayError when SDL cannot be loaded or
  // started, or no window can be opened.
  SdlDisplay(GraphicsMode mode, const std::string& title);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void Present(const Framebuffer& frame) override;
  void SetTitle(const std::string& utf8) override;
  // Shows the last presented frame again (after the window was exposed or
  // resized).
  void Redraw();
  // A point of the window (window coordinates) as a screen pixel, clamped
  // to the screen.
  IntPoint ToScreen(int windowX, int windowY) const;
  void SetPointerVisible(bool visible);
  // Between the window and the whole desktop; the picture stays at 4:3 in
  // either. Nothing when the window system refuses.
  void ToggleFullscreen();
  bool IsFullscreen() const;

  std::uint32_t WindowId() const;
  // The SDL functions, for the window's events.
  const SdlLibrary& Functions() const { return Library; }

 private:
  // Where the 4:3 picture lies in an output of this size.
  IntRect PictureRect(int outputWidth, int outputHeight) const;
  void Release();

  const SdlLibrary& Library;
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  int ScreenWidth;
  int ScreenHeight;
  bool VideoStarted = false;
};

}  // namespace velk
