/*
 * Holds one program-wide sleep choice and passes it to SDL's screen saver switch; a choice made
 * before video starts waits in `current`.
 */
#include "engine/render/Screen.h"

#include <SDL.h>

namespace zv {

namespace {
SleepTimeout current = SleepTimeout::Never;
}

void Screen::setSleepTimeout(SleepTimeout t) {
    current = t;
    apply();
}

SleepTimeout Screen::sleepTimeout() { return current; }

void Screen::apply() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (current == SleepTimeout::Never) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace zv
