/*
 * Turns a screen number into a newly created view by searching a table of numbers and build
 * functions. A new screen needs its header and one row here; the order of the rows does not matter
 * while each number appears once.
 */
#include "game/app/ScreenTable.h"

#include "game/app/HomeView.h"
#include "game/app/MapView.h"
#include "game/beauty/MakeUpCharacter.h"
#include "game/beauty/MaskView.h"
#include "game/dressup/DressUpCharacter.h"
#include "game/dressup/SelectPartnerView.h"
#include "game/dressup/ShowView.h"
#include "game/shell/JuQingView.h"
#include "game/shell/LogoView.h"

namespace vg {

namespace {

struct ScreenBuilder {
    CURRENTSCENE scene;
    BaseView* (*build)();
};

// Gives every view class a function of the same type, so that they fit in one table column. View
// needs a static create() whose result converts to BaseView*.
template <class View>
BaseView* build() {
    return View::create();
}

// One row per screen; a screen without a row builds no view.
const ScreenBuilder SCREENS[] = {
    {SCENE_LOGO, build<LogoView>},
    {SCENE_HOME, build<HomeView>},
    {SCENE_JUQING, build<JuQingView>},
    {SCENE_MAP, build<MapView>},
    {SCENE_MASK, build<MaskView>},
    {SCENE_MAKEUP, build<MakeUpView>},
    {SCENE_DRESSUP, build<DressUpView>},
    {SCENE_SELECTPARTNER, build<SelectPartnerView>},
    {SCENE_NANDRESSUP, build<NanDressUpView>},
    {SCENE_NVMAKEUP, build<NvMakeUpView>},
    {SCENE_NVDRESSUP, build<NvDressUpView>},
    {SCENE_SHOW, build<ShowView>},
};

}  // namespace

// The first matching row decides, and each call builds another view.
BaseView* createScreenView(CURRENTSCENE scene) {
    for (const ScreenBuilder& row : SCREENS) {
        if (row.scene == scene) return row.build();
    }
    return nullptr;
}

}  // namespace vg
