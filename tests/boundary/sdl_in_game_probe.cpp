// Built only by the boundary test, which expects it to fail: the game library must not see
// SDL's headers.
#include <SDL.h>

int main() {
  return SDL_Init(0);
}
