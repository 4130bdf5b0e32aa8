#pragma once
// Which OpenGL the window asks for, and the version line the shaders are built with. The desktop
// game uses OpenGL 3.3 core; the mobile port's path is OpenGL ES 3.0, chosen by the "gles" setting
// (true by default in a build with ZV_GLES) and run on the desktop too, so that the port stays a
// port. The shaders are written in the subset the two share: only their version line differs.
namespace zv::gl {

struct Profile {
    bool es;
    int major, minor;
    const char* shaderVersionLine;
    const char* name;
};

inline constexpr Profile kDesktopProfile{false, 3, 3, "#version 330 core\n", "OpenGL 3.3 core"};
inline constexpr Profile kEsProfile{true, 3, 0, "#version 300 es\n", "OpenGL ES 3.0"};

#ifdef ZV_GLES
inline constexpr bool kEsByDefault = true;
#else
inline constexpr bool kEsByDefault = false;
#endif

/// The profile of the context made last (the desktop one before any).
const Profile& activeProfile();
/// Called by the Window when it made a context of this profile.
void setActiveProfile(const Profile& profile);

}  // namespace zv::gl
