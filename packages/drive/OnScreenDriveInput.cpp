#include "packages/drive/OnScreenDriveInput.h"

namespace zv {

OnScreenDriveInput& OnScreenDriveInput::current() {
    static OnScreenDriveInput state;
    return state;
}

}  // namespace zv
