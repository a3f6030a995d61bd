// The player's five pictures and the ghost's, drawn with circles, arcs and fills and captured.
#include "actors/sprites.h"

#include <optional>

#include "actors/start_places.h"
#include "machine/drawing.h"
#include "machine/image.h"
#include "palette/colours.h"

namespace crunchlet {

namespace {

constexpr float kRadius = 3.0f;

// The angles are worked out in single precision, as the game always did: they must land on
// the same arc positions, and the mouths on the same pixels.
constexpr float kPi = 3.141593f;

struct Arc {
  float start;
  float end;
};

// One player picture: a ring, whole or opened by two radius lines, filled from a seed one
// pixel from the centre on the side away from the mouth (the radius lines meet at the centre).
struct PlayerRecipe {
  ImageBuffer PlayerSprites::*buffer;
  std::optional<Arc> mouth;
  int seedDx;
  int seedDy;
};

const PlayerRecipe kPlayerRecipes[] = {
    {&PlayerSprites::closed, std::nullopt, 0, 0},
    {&PlayerSprites::up, Arc{-(kPi * 0.75f), -(kPi / 4.0f)}, 0, 1},
    {&PlayerSprites::left, Arc{-((2.0f * kPi) * 0.6f), -(kPi * 0.75f)}, 1, 0},
    {&PlayerSprites::down, Arc{-((2.0f * kPi) * 0.9f), -((2.0f * kPi) * 0.6f)}, 0, -1},
    {&PlayerSprites::right, Arc{-(kPi * 0.3f), -((2.0f * kPi) * 0.9f)}, -1, 0},
};

// The 9 x 9 square about the centre.
void capture(const Screen& screen, Point c, ImageBuffer& buffer) {
  captureImage(screen, c.x - kSpriteHalf, c.y - kSpriteHalf, c.x + kSpriteHalf, c.y + kSpriteHalf,
               buffer);
}

void blackOut(Screen& screen, Point c) {
  drawLine(screen, c.x - kSpriteHalf, c.y - kSpriteHalf, c.x + kSpriteHalf, c.y + kSpriteHalf,
           colour::kFloor, LineKind::kFilledBox);
}

void drawPlayerPicture(Screen& screen, Point c, const PlayerRecipe& recipe) {
  if (recipe.mouth) {
    drawArc(screen, c.x, c.y, kRadius, colour::kPlayer, recipe.mouth->start, recipe.mouth->end);
  } else {
    drawCircle(screen, c.x, c.y, kRadius, colour::kPlayer);
  }
  floodFill(screen, c.x + recipe.seedDx, c.y + recipe.seedDy, colour::kPlayer, colour::kPlayer);
}

void drawGhostPicture(Screen& screen, Point c) {
  drawCircle(screen, c.x, c.y, kRadius, colour::kGhostBody);
  floodFill(screen, c.x, c.y, colour::kGhostBody, colour::kGhostBody);
  // Two eyes of two pixels, with the body colour between them.
  for (const Point eye : {Point{c.x - 2, c.y - 1}, Point{c.x + 2, c.y - 1}, Point{c.x - 1, c.y - 1},
                          Point{c.x + 1, c.y - 1}}) {
    drawCircle(screen, eye.x, eye.y, 0.0f, colour::kGhostFace);
  }
  drawLine(screen, c.x - 1, c.y + 1, c.x + 1, c.y + 1, colour::kGhostFace, LineKind::kLine);
}

}  // namespace

void buildPlayerSprites(Machine& machine, Game& game) {
  Screen& screen = machine.screen();
  const Point c = kPlayerStart;
  for (const PlayerRecipe& recipe : kPlayerRecipes) {
    drawPlayerPicture(screen, c, recipe);
    capture(screen, c, game.playerSprites.*recipe.buffer);
    blackOut(screen, c);
  }
}

void buildGhostSprite(Machine& machine, Game& game) {
  Screen& screen = machine.screen();
  const Point c = kLowerPen;  // ghost 1's start
  drawGhostPicture(screen, c);
  // Each ghost owns a buffer of its own; both are taken from the one picture.
  for (Ghost& ghost : game.ghosts) capture(screen, c, ghost.image);
  blackOut(screen, c);
}

}  // namespace crunchlet
