// The showroom's component, for the scene files.
#include "game/menus/MenusTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/CharacterSelector.h"

namespace zv::game {
// Ties the names used in scene files to members of CharacterSelector. registerMenusTypes must
// reach this call before a scene that names the component can be built from its file.
void registerShowroomTypes() {
    TypeRegistry::global().add<CharacterSelector>("CharacterSelector", [](TypeBuilder<CharacterSelector>& t) {
        // The quoted names are the contract with the scene files, not the C++ identifiers: a
        // member can be renamed freely here, but changing a string cuts off the files that still
        // use it.
        t.field("characters", &CharacterSelector::characters, Required);
        t.field("soundsource", &CharacterSelector::soundsource, Required);
        t.field("InsufficientCoin", &CharacterSelector::InsufficientCoin, Required);
        t.field("PriceOfCarImage", &CharacterSelector::PriceOfCarImage, Required);
        t.field("PriceOfCarText", &CharacterSelector::PriceOfCarText, Required);
        t.field("VideoPanel2", &CharacterSelector::VideoPanel2, Required);
        t.field("PlayButton", &CharacterSelector::PlayButton, Required);
        t.field("LoadingPanel", &CharacterSelector::LoadingPanel, Required);
        t.field("NextB", &CharacterSelector::NextB, Required);
        t.field("Unlock", &CharacterSelector::Unlock, Required);
        t.field("coinss", &CharacterSelector::coinss, Required);
        t.field("coinmsg", &CharacterSelector::coinmsg, Required);
        // These three are registered without the Required mark, unlike the fields above.
        t.field("shareNotice", &CharacterSelector::shareNotice);
        t.field("carName", &CharacterSelector::carName);
        t.field("shareNoticeSeconds", &CharacterSelector::shareNoticeSeconds);
        // Methods are bound by exact text, so unusual spellings such as "UnclockCarCheck" and
        // "OPenVideoPanel2" have to match on both sides. The method "unlock" and the field
        // "Unlock" differ only in the case of one letter.
        t.method("unlock", &CharacterSelector::unlock);
        t.method("Next", &CharacterSelector::Next);
        t.method("Previous", &CharacterSelector::Previous);
        t.method("UnclockCarCheck", &CharacterSelector::UnclockCarCheck);
        t.method("NextRace", &CharacterSelector::NextRace);
        t.method("LoadingAndNext", &CharacterSelector::LoadingAndNext);
        t.method("back", &CharacterSelector::back);
        t.method("msgforcoinfalse", &CharacterSelector::msgforcoinfalse);
        t.method("OPenVideoPanel2", &CharacterSelector::OPenVideoPanel2);
        t.method("closeVideoPanel2", &CharacterSelector::closeVideoPanel2);
        t.method("ShowRewardedVideo", &CharacterSelector::ShowRewardedVideo);
        t.method("shareText", &CharacterSelector::shareText);
        t.method("Rate_us", &CharacterSelector::Rate_us);
        t.method("more", &CharacterSelector::more);
        t.method("HideShareNotice", &CharacterSelector::HideShareNotice);
        // Declares the scenes this component leads to, using the class's own constants so that the
        // names cannot drift apart from the ones it defines.
        t.loadsScene(CharacterSelector::kNextScene);
        t.loadsScene(CharacterSelector::kBackScene);
    });
}

}  // namespace zv::game
