/*
 * Runs a button's onClick calls when it is tapped, provided acceptsTap allows it.
 */
#include "engine/ui/Button.h"

namespace zv::ui {

void Button::tap() {
    if (acceptsTap()) onClick.invoke();
}

}  // namespace zv::ui
