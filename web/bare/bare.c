/* The floor the game's start is measured against: a bare SDL page built
   with the same emscripten and SDL, which opens a window and renderer the
   way the game does and clears the screen every frame. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int presented;

static void frame(void) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0xfb, 0xee, 0xdb, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (presented++ == 0) EM_ASM({ window.stowlarkFirstFrameAt = performance.now(); });
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 405, 877,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
