#pragma once
// Window: an SDL window with an OpenGL 3.3 core context made current, closed in reverse
// order. Without a display there is no window: SDL's drivers that show nothing count only
// when SDL_VIDEODRIVER asks for them.
#include <string>

#include <SDL.h>

namespace valdrek::frontend {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with the reason in `error`.
  bool Open(int width, int height, std::string& error);
  SDL_Window* sdl() const { return window_; }
  // The drawable size in pixels.
  void PixelSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
  }
  void Present() { SDL_GL_SwapWindow(window_); }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace valdrek::frontend
