// Defines one global integer, starting at zero, and nothing else.
int zv_game_placeholder = 0;
