// The status panel right of the maze: slanted headings, scores, level markers and life icons.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Clears the panel (x 201 on, the whole height) and draws the six headings slanted, their rows
// in the lettering colours. Each is first printed at text row 1, column 27 in the hidden-text
// colour and read back from there; that text stays, unseen while entry 200 is black.
void drawPanelHeadings(Machine& machine);
// The hi-score as "#,###,###" at text row 4, column 29, in the figures colour.
void showHiScore(Machine& machine, const GameState& state);
// The score as "#,###,###" at text row 7, column 29, in the figures colour, ending the line.
void showScore(Machine& machine, const GameState& state);
// Caps state.levelCount at 19 first, so a caller reads it back changed; then clears the
// marker rows (y 75 to 90) and draws levelCount + 1 markers, ten to a row.
void showLevelMarkers(Machine& machine, GameState& state);
// Clears the icon rows (y 110 to 150) and draws lives + 1 icons of the player facing left,
// ten to a row; none once lives is below 0. Notes in state.livesShown what it drew.
void showLives(Machine& machine, Game& game);

}  // namespace crunchlet
