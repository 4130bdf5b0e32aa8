#pragma once
// What tests and the script runner may do to a scene object from outside: tap it like a player
// would, and read the text it shows. UI components implement these.
#include <string>

namespace zv {

class Tappable {
public:
    virtual ~Tappable() = default;
    /// False when the element ignores taps now (not interactable, or hidden).
    virtual bool acceptsTap() const = 0;
    /// Acts as if the player tapped or clicked the element.
    virtual void tap() = 0;
};

class TextShown {
public:
    virtual ~TextShown() = default;
    virtual std::string shownText() const = 0;
};

}  // namespace zv
