// What the game is measured against: a window of the same size that shows one cleared frame. Prints its peak
// memory in MiB.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <iostream>

#include "peak_memory.h"

int main() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 621, 1344, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) {
    std::cerr << "bare_window: " << SDL_GetError() << '\n';
    return 1;
  }
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  std::cout << sixkeys::PeakMebibytes() << std::endl;
  std::_Exit(0);
}
