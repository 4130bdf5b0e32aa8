#include "engine/app/App.h"

#include "engine/app/AppServices.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/app/CommandLine.h"
#include "engine/app/ContentChecker.h"
#include "engine/app/CrashReport.h"
#include "engine/app/FrameReport.h"
#include "engine/app/Module.h"
#include "engine/app/ModuleSystems.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/Services.h"
#include "engine/app/UserFolders.h"
#include "engine/app/UserSettingsFile.h"
#include "engine/core/DataDirLock.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/SessionBus.h"
#include "engine/core/Settings.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace zv {

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0, kExitRuntime = 1, kExitBadInput = 2, kExitScript = 3;

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

/// --content, else content/ beside the program (a build folder), else the installed content
/// (share/zelvora/content next to the program's bin/), else ./content.
fs::path resolveContent(const std::string& flag) {
    if (!flag.empty()) return fs::path(flag);
    std::error_code ec;
    fs::path beside = executableDir() / "content";
    if (fs::is_directory(beside, ec)) return beside;
#ifdef ZV_INSTALLED_CONTENT
    fs::path installed = (executableDir() / ZV_INSTALLED_CONTENT).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed;
#endif
    return fs::current_path() / "content";
}

/// Keys may hold any bytes: tabs, line breaks, backslashes and control bytes are escaped so that
/// each entry stays on one line of three tab-separated columns.
std::string escapeKey(const std::string& key) {
    std::string out;
    for (unsigned char c : key) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) out += fmt::format("\\x{:02x}", c);
                else out += static_cast<char>(c);
        }
    }
    return out;
}

int printPrefs(const CommandLine& cmd) {
    // An inspection changes nothing: no folder is made, a damaged file stays where it is.
    fs::path dir = resolveDataDir(cmd.dataDir, /*create=*/false);
    std::error_code ec;
    if (!fs::exists(dir, ec)) return kExitOk;  // nothing saved yet
    if (!fs::is_directory(dir, ec)) {
        log::errorf("the data folder {} is not usable: it is not a folder", dir.string());
        return kExitRuntime;
    }
    PreferencesStore store(dir / kPrefsFileName, PrefsAccess::ReadOnly);
    if (!store.loadProblem().empty()) return kExitRuntime;  // the store logged what is wrong
    for (const auto& e : store.entries()) {
        std::string key = escapeKey(e.key);
        if (e.isFloat) std::printf("%s\tfloat\t%.9g\n", key.c_str(), static_cast<double>(e.floatValue));
        else std::printf("%s\tint\t%d\n", key.c_str(), e.intValue);
    }
    return kExitOk;
}

int runCheck(const CommandLine& cmd) {
    registerAllTypes();
    fs::path root = resolveContent(cmd.contentDir);
    auto problems = checkContent(root);
    for (auto& p : problems) std::fprintf(stdout, "%s\n", p.c_str());
    if (problems.empty()) std::fprintf(stdout, "content in %s: no problems\n", root.string().c_str());
    return problems.empty() ? kExitOk : kExitBadInput;
}

/// The player's settings file for this run (see UserFolders), with the sections of the file an
/// earlier version kept in the data folder when the new one does not exist yet.
std::unique_ptr<UserSettingsFile> openUserSettings(const CommandLine& cmd, const fs::path& dataDir) {
    fs::path path = userSettingsFile(cmd.dataDir);
    const fs::path old = dataDir / "settings.json";
    if (path.empty()) path = old;
    auto file = std::make_unique<UserSettingsFile>(path);
    file->load();
    std::error_code ec;
    if (file->sections().empty() && path != old && !fs::exists(path, ec) && fs::is_regular_file(old, ec)) {
        UserSettingsFile earlier(old);
        earlier.load();
        for (const auto& [name, value] : earlier.sections().items()) file->setSection(name, value);
    }
    return file;
}

bool loadSettings(const CommandLine& cmd, const fs::path& content, const UserSettingsFile& user, Settings& settings) {
    std::string error;
    std::error_code ec;
    fs::path shipped = content / "settings.json";
    if (fs::exists(shipped, ec) && !settings.loadFile(shipped.string(), error)) {
        log::error(error);
        return false;
    }
    // The player's own file; a damaged one was already set aside, so it cannot stop the game.
    if (!settings.loadObject(user.sections(), user.path().string(), error)) log::warning(error);
    // --settings FILE is a tester's or a packager's file: it must be right.
    if (!cmd.settingsFile.empty() && !settings.loadFile(cmd.settingsFile, error)) {
        log::error(error);
        return false;
    }
    for (const auto& kv : cmd.sets)
        if (!settings.setFromFlag(kv, error)) {
            log::error(error);
            return false;
        }
    // The window flags speak for this run over the mode the player chose in the menu.
    if (cmd.windowed) {
        settings.set("fullscreen", false, "--windowed");
        settings.set("windowMode", "windowed", "--windowed");
    }
    if (cmd.fullscreen) {
        settings.set("fullscreen", true, "--fullscreen");
        settings.set("windowMode", "borderless", "--fullscreen");
    }
    if (!cmd.size.empty()) settings.set("size", cmd.size, "--size");
    return true;
}

/// Every run keeps its log in the state folder unless --log names a file; a log grown past 4 MiB
/// is moved to zelvora.log.1 at start, so two runs' worth stay.
void openDefaultLog(const CommandLine& cmd) {
    fs::path file = defaultLogFile(cmd.dataDir);
    if (file.empty()) return;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) > (4u << 20))
        fs::rename(file, fs::path(file).concat(".1"), ec);
    if (!log::openFile(file.string())) log::warningf("cannot write the log file {}", file.string());
}

class Application {
public:
    explicit Application(CommandLine cmd) : cmd_(std::move(cmd)) {}
    ~Application() { tearDown(); }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int run() {
        fs::path content = resolveContent(cmd_.contentDir);
        std::error_code ec;
        if (!fs::is_directory(content / "scenes", ec)) {
            log::errorf("no content folder with scenes at {} (use --content DIR)", content.string());
            return kExitBadInput;
        }
        fs::path dataDir = resolveDataDir(cmd_.dataDir);
        if (std::string why = dataDirProblem(dataDir); !why.empty()) {
            log::errorf("the data folder {} is not usable: {}", dataDir.string(), why);
            return kExitRuntime;
        }
        userSettings_ = openUserSettings(cmd_, dataDir);
        if (!loadSettings(cmd_, content, *userSettings_, settings_)) return kExitBadInput;
        if (!openPrefs(dataDir)) return kExitRuntime;

        // Modules register their script steps ("drive_to") with their types: before the script is read.
        registerAllTypes();
        if (!cmd_.scriptFile.empty()) {
            std::string error;
            script_ = std::make_unique<ScriptRunner>();
            if (!script_->load(cmd_.scriptFile, error)) {
                log::error(error);
                return kExitBadInput;
            }
        }

        if (auto missing = modulesMissingFromOrder(); !missing.empty()) {
            log::errorf("the module '{}' has no place in the module order (engine/app/ModuleOrder.cpp)", missing.front());
            return kExitRuntime;
        }
        world_ = std::make_unique<World>(std::make_shared<SceneLibrary>(content));
        // The graphics presets come from the content folder: a run without them cannot draw.
        if (std::string error; !Quality::provideFromContent(*world_, content, error)) {
            log::error(error);
            return shutdown(kExitBadInput);
        }
        // A window runs in real time, so its loads may too; a headless run steps a fixed delta, and
        // its loads are locked to its frames so that a script sees the same frames on any machine.
        if (!cmd_.headless) world_->setBackgroundLoads(World::BackgroundLoads::RealTime);
        if (cmd_.seed) world_->random().setSeed(*cmd_.seed);
        ctx_.headless = cmd_.headless;
        ctx_.world = world_.get();
        ctx_.settings = &settings_;
        ctx_.provide<AppControl>(&control_);
        ctx_.provide<UserSettingsFile>(userSettings_.get());
        // The saved state: opened before the world (the data folder's lock decides how), reached by
        // the world's code as its PreferencesStore service, closed after the world is gone.
        ctx_.provide<PreferencesStore>(prefs_.get());
        world_->services().emplace<AppServices>().bind(&control_, &settings_, cmd_.headless);
        systems_.start(ctx_);

        // --bench NAME starts in that scene and reports the run's frame figures at the end.
        if (!cmd_.bench.empty()) report_ = std::make_unique<FrameReport>();
        std::string first = !cmd_.bench.empty() ? cmd_.bench
                            : cmd_.scene.empty() ? settings_.getString("firstScene", "Splash")
                                                 : cmd_.scene;
        if (!world_->loadSceneNow(first)) return shutdown(kExitBadInput);
        return shutdown(loop());
    }

private:
    int loop() {
        using Clock = std::chrono::steady_clock;
        const double fixed = 1.0 / 60.0;
        auto last = Clock::now();
        long frames = 0;
        const Renderer* renderer = ctx_.service<Renderer>();  // none headless
        while (!control_.quitRequested()) {
            if (cmd_.frames && frames >= *cmd_.frames) break;
            if (cmd_.seconds && world_->time().unscaledTime() >= *cmd_.seconds) break;
            if (script_) {
                auto status = script_->advance(*world_, ctx_);
                if (status == ScriptRunner::Status::Passed) {
                    log::infof("script {}: all {} steps passed", cmd_.scriptFile, script_->stepCount());
                    return kExitOk;
                }
                if (status == ScriptRunner::Status::Failed) {
                    log::errorf("script {}: {}", cmd_.scriptFile, script_->failure());
                    return kExitScript;
                }
            }
            double dt = fixed;
            if (!cmd_.headless) {
                auto now = Clock::now();
                dt = frames == 0 ? fixed : std::chrono::duration<double>(now - last).count();
                last = now;
            }
            if (report_) report_->frameStarted();
            world_->frame(dt);
            if (report_)
                report_->frameEnded(renderer ? renderer->stats().drawCalls : 0, renderer ? renderer->stats().triangles : 0);
            ++frames;
        }
        if (script_) {
            script_->interrupted();
            if (script_->status() == ScriptRunner::Status::Failed) {
                log::errorf("script {}: {}", cmd_.scriptFile, script_->failure());
                return kExitScript;
            }
        }
        return control_.exitCode();
    }

    int shutdown(int code) {
        if (report_) std::fputs(report_->text(cmd_.bench + (cmd_.headless ? " (headless)" : "")).c_str(), stdout);
        if (!cmd_.screenshotFile.empty() && code == kExitOk) {
            auto* capture = ctx_.service<ScreenCapture>();
            std::string error;
            if (!capture) {
                log::error("--screenshot needs a window (it cannot be used with --headless)");
                code = kExitRuntime;
            } else if (!capture->savePng(cmd_.screenshotFile, error)) {
                log::errorf("screenshot not saved: {}", error);
                code = kExitRuntime;
            }
        }
        tearDown();  // the store is flushed after the world and its systems are gone
        if (prefs_ && !prefs_->close()) {
            log::error("exiting with an error: saved changes were lost (see the lines above)");
            if (code == kExitOk) code = kExitRuntime;
        }
        prefs_.reset();
        dataLock_.reset();
        return code;
    }

    /// The world's objects go first: they may still reach the services the systems provide as they
    /// go (a sound stops on its device, a body leaves its physics scene). Then the systems, last made
    /// first; whatever they take back from the context no longer goes to the world that is gone.
    /// Also run when the application is left by an exception, before the members go in the reverse
    /// order they were declared in, which would free the systems first.
    void tearDown() {
        world_.reset();
        ctx_.world = nullptr;
        systems_.clear();
    }

    /// Takes the data folder for this run, or, when another game has it, reads its store without
    /// ever writing, so that neither game loses the other's saves.
    bool openPrefs(const fs::path& dataDir) {
        dataLock_ = std::make_unique<DataDirLock>(dataDir);
        PrefsAccess access = PrefsAccess::ReadWrite;
        switch (dataLock_->state()) {
            case DataDirLock::State::Held: break;
            case DataDirLock::State::Busy:
                log::warningf(
                    "the data folder {} is in use by another game{}; this one runs without saving anything",
                    dataDir.string(), dataLock_->holder() > 0 ? fmt::format(" (process {})", dataLock_->holder()) : "");
                access = PrefsAccess::ReadOnly;
                break;
            case DataDirLock::State::Unusable:
                log::errorf("the data folder {} is not usable: cannot lock it ({})", dataDir.string(),
                            dataLock_->problem());
                return false;
        }
        prefs_ = std::make_unique<PreferencesStore>(dataDir / kPrefsFileName, access);
        return true;
    }

    CommandLine cmd_;
    Settings settings_;
    std::unique_ptr<UserSettingsFile> userSettings_;
    AppControl control_;
    AppContext ctx_;
    std::unique_ptr<DataDirLock> dataLock_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<World> world_;
    std::unique_ptr<FrameReport> report_;
    ModuleSystems systems_;
};

}  // namespace

int runApp(int argc, const char* const* argv) {
    sessionbus::preventAutolaunch();  // first, while this is the only thread
    CommandLine cmd;
    std::string error;
    if (!parseCommandLine(argc, argv, cmd, error)) {
        std::fprintf(stderr, "zelvora: %s\n", error.c_str());
        return kExitBadInput;
    }
    if (!cmd.logFile.empty() && !log::openFile(cmd.logFile)) {
        std::fprintf(stderr, "zelvora: cannot write the log file %s\n", cmd.logFile.c_str());
        return kExitBadInput;
    }
    switch (cmd.mode) {
        case CommandLine::Mode::Help: std::fputs(usageText().c_str(), stdout); return kExitOk;
        case CommandLine::Mode::Version: std::printf("zelvora %s\n", ZV_VERSION); return kExitOk;
        case CommandLine::Mode::Prefs: return printPrefs(cmd);
        case CommandLine::Mode::Check: return runCheck(cmd);
        case CommandLine::Mode::Play: break;
    }
    if (cmd.logFile.empty()) openDefaultLog(cmd);
    if (fs::path state = stateFolder(cmd.dataDir); !state.empty()) {
        for (const fs::path& report : takeNewCrashReports(state))
            log::warningf("the last run crashed; its report is at {}", report.string());
        installCrashReporter(state);
    }
    return Application(std::move(cmd)).run();
}

}  // namespace zv
