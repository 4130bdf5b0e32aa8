#pragma once
// Device services the game asks for: quitting, opening a web address, the application's identifier
// and sharing a text. Each world has one: the application makes it and binds it to the run; a world
// made without the application (tests, tools) gets an unbound one that only logs. Tests replace the
// URL launcher.
#include <functional>
#include <string>
#include <vector>

namespace zv {

class AppControl;
class Settings;
class World;

/// What a share request carries, as a phone's share sheet receives it.
struct ShareIntent {
    std::string action = "ACTION_SEND";
    std::string type = "text/plain";
    std::string subject;
    std::string text;
};

class AppServices {
public:
    /// Starts a program with an argument vector (never through a shell). Returns false on failure.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// The services of `world` (an unbound set is made there on first use).
    static AppServices& of(World& world);

    /// Wires the services to this run (called by the application).
    void bind(AppControl* control, const Settings* settings, bool headless);

    /// Ends the run at the end of the frame.
    void quit();
    bool quitRequested() const;

    /// Opens a web address in the desktop's browser. Only http and https addresses without control
    /// characters are opened; anything else is refused with one log line. Headless runs only log.
    bool openUrl(const std::string& url);
    /// The identifier the stores know the game by (setting "applicationId").
    std::string applicationIdentifier() const;
    /// Offers a text for sharing: builds the share intent; on the desktop the text goes to the
    /// clipboard and the notice handler (an on-screen note) is told so.
    bool shareText(const std::string& subject, const std::string& text);
    /// Shows a short message to the player (set by the UI; the log otherwise).
    void setNoticeHandler(std::function<void(const std::string&)> fn) { notice_ = std::move(fn); }
    const ShareIntent& lastShareIntent() const { return intent_; }

    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    /// The addresses opened so far (tests and the script runner read them).
    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::string& lastSharedText() const { return shared_; }
    /// The words of the notice shown after a share on the desktop.
    static constexpr const char* kCopiedNotice = "Copied to the clipboard - paste it anywhere to share";

    /// True for an address this game may open: http(s), a host, no spaces or control characters.
    static bool isSafeWebAddress(const std::string& url);

private:
    AppControl* control_ = nullptr;
    const Settings* settings_ = nullptr;
    bool headless_ = true;
    bool fallbackQuit_ = false;
    Launcher launcher_;
    std::vector<std::string> opened_;
    std::string shared_;
    ShareIntent intent_;
    std::function<void(const std::string&)> notice_;
};

}  // namespace zv
