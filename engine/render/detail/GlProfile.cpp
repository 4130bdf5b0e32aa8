/*
 * Stores a pointer, not a copy, so a profile set here must outlive its use.
 */
#include "engine/render/detail/GlProfile.h"

namespace zv::gl {
namespace {
const Profile* active = &kDesktopProfile;
}  // namespace

const Profile& activeProfile() { return *active; }
void setActiveProfile(const Profile& profile) { active = &profile; }

}  // namespace zv::gl
