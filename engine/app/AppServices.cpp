/*
 * Turns requests to quit, open an address or share a text into actions on the desktop, and keeps
 * the opened addresses and the last shared text for reading back. What happens depends on what
 * bind stored: without a control, quitting only sets a local flag, and in headless mode, also the
 * starting state, nothing is spawned here and the clipboard is left alone. A launcher, when set,
 * replaces the spawn in either mode.
 */
#include "engine/app/AppServices.h"

#include <SDL.h>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/World.h"

extern char** environ;

namespace zv {

namespace {

// Blocks until the started program ends and succeeds only if it exits with code 0. The pointers in
// args borrow argv's strings, and the closing null marks the end of the list.
bool spawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return false;
    // The opener hands the address to the browser and exits; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

AppServices& AppServices::of(World& world) { return world.services().obtain<AppServices>(); }

// Empties the records of earlier requests but keeps the launcher and the notice handler.
void AppServices::bind(AppControl* control, const Settings* settings, bool headless) {
    control_ = control;
    settings_ = settings;
    headless_ = headless;
    opened_.clear();
    shared_.clear();
    intent_ = ShareIntent{};
}

void AppServices::quit() {
    if (control_) control_->requestQuit(0);
    else fallbackQuit_ = true;
}

bool AppServices::quitRequested() const { return control_ ? control_->quitRequested() : fallbackQuit_; }

bool AppServices::isSafeWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    // hostStart is the length of the matched scheme, 8 or 7, so the size test below refuses a
    // scheme with nothing after it.
    size_t hostStart = starts("https://") ? 8 : starts("http://") ? 7 : std::string::npos;
    if (hostStart == std::string::npos || url.size() <= hostStart || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\') return false;
    // A host must follow the scheme: "https:///x" or "https://?x" are not addresses.
    unsigned char first = static_cast<unsigned char>(url[hostStart]);
    return std::isalnum(first) != 0;
}

bool AppServices::openUrl(const std::string& url) {
    if (!isSafeWebAddress(url)) {
        log::errorf("not opening \"{}\": only http and https addresses are opened", url.substr(0, 200));
        return false;
    }
    // Recorded before the launch, so an address whose launch fails is listed too, while a refused
    // one is not.
    opened_.push_back(url);
    if (launcher_) return launcher_({"xdg-open", url});
    if (headless_) {
        log::infof("would open {}", url);
        return true;
    }
    if (!spawnDetached({"xdg-open", url})) {
        log::errorf("could not open {} (is xdg-open installed?)", url);
        return false;
    }
    return true;
}

std::string AppServices::applicationIdentifier() const {
    return settings_ ? settings_->getString("applicationId", "") : std::string();
}

bool AppServices::shareText(const std::string& subject, const std::string& text) {
    // A fresh intent restores the default action and type. The intent and the text stay recorded
    // even if the clipboard copy below fails.
    intent_ = ShareIntent{};
    intent_.subject = subject;
    intent_.text = text;
    shared_ = text;
    log::infof("share ({}, {}): {}", intent_.action, intent_.type, text);
    if (!headless_ && SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0) {
        log::errorf("could not put the shared text on the clipboard: {}", SDL_GetError());
        return false;
    }
    if (notice_) notice_(kCopiedNotice);
    else log::info(kCopiedNotice);
    return true;
}

}  // namespace zv
