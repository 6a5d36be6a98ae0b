/*
 * Keeps one table row per girl and answers the shared makeup screens from it. Picture paths are
 * joined from the girl's folder, a partner subfolder for some layers, and the file name. The
 * partner is read from DataManager at each call, so the answers follow the current choice and the
 * girl object itself never changes. Picks run through her looks, which store the number in
 * DataManager and then have the screen rebuild that part.
 */
#include "game/beauty/MakeUpGirl.h"

#include <algorithm>
#include <iterator>

#include "game/dressup/SaveFaceView.h"
#include "game/state/DataManager.h"

namespace vg {

namespace {

using DM = DataManager;
using SF = SaveFaceView;

// The list of partner layers is empty, so every layer uses the plain folder. The layout is given
// twice because getLayoutFile picks a column for every girl.
const MAKEUP_GIRL kGirl{
    {"2.csb", "2.csb"},
    "ss_2/ss_zhuangban/",
    {},
    {"", ""},
    "ss_2/ss_ui/",
    0,
    {
        {MAKEUP_LIST_ERHUAN, &DM::setDressErHuan, &SF::addMakeUpErHuan, 0, true},
        {MAKEUP_LIST_TOUFA, &DM::setDressTouFa, &SF::addMakeUpTouFa, 1, true},
        {MAKEUP_LIST_TOUSHI, &DM::setDressTouShi, &SF::addMakeUpTouShi, 0, true},
        {MAKEUP_LIST_YANJING, &DM::setDressYanJing, &SF::addMakeUpYanJing, 1, false},
    }};

// Her lashes and lipstick differ by which of the two girl friends was chosen.
const MAKEUP_GIRL kNv{
    {"5_huazhuang1.csb", "5_huazhuang2.csb"},
    "ss_5nvhuazhuang/ss_zhuangban/",
    {"jiemao", "kouhong"},
    {"nv1/", "nv2/"},
    "ss_5nvhuazhuang/ss_ui/",
    1,
    {
        {MAKEUP_LIST_ERHUAN, &DM::setNvErHuan, &SF::addNvMakeUpErHuan, 0, true},
        {MAKEUP_LIST_TOUFA, &DM::setNvTouFa, &SF::addNvMakeUpTouFa, 1, true},
        {MAKEUP_LIST_TOUSHI, &DM::setNvTouShi, &SF::addNvMakeUpTouShi, 0, true},
        {MAKEUP_LIST_YANJING, &DM::setNvYanJing, &SF::addNvMakeUpYanJing, 1, false},
    }};

// In the order of MAKEUP_CHARACTER.
const MAKEUP_GIRL* const kGirls[] = {&kGirl, &kNv};

// Any partner but 3 falls into column 1. For kNv, partner 3 gives "5_huazhuang1.csb" and "nv1/",
// and any other gives "5_huazhuang2.csb" and "nv2/".
int partnerColumn() {
    return DataManager::getInstance()->getSelectPartner() == 3 ? 0 : 1;
}

}  // namespace

// The enum value is the index into kGirls, so both must keep the same order. A value outside the
// table gets the first girl; a negative one turns into a huge size_t and ends there too.
const MAKEUP_GIRL& MakeUpGirl::getRow(MAKEUP_CHARACTER who) {
    auto row = std::size_t(who);
    return row < std::size(kGirls) ? *kGirls[row] : kGirl;
}

std::string MakeUpGirl::getLayoutFile() const {
    return row_.layouts[partnerColumn()];
}

bool MakeUpGirl::isPartnerLayer(const std::string& layer) const {
    const auto& layers = row_.partnerLayers;
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

// For kNv with partner 3, "kouhong" gives "ss_5nvhuazhuang/ss_zhuangban/nv1/", while a layer not
// listed as a partner layer gives the folder without "nv1/".
std::string MakeUpGirl::getLayerFolder(const std::string& layer) const {
    if (!isPartnerLayer(layer)) return row_.folder;
    return std::string(row_.folder) + row_.partnerFolders[partnerColumn()];
}

// Does not ask for the current partner: a partner layer adds two pictures, one from each
// subfolder, and any other layer adds one.
std::vector<std::string> MakeUpGirl::getLeavingPictures() const {
    int count = 0;
    const MAKEUP_LAYER* layers = MakeUpTable::getLayers(&count);
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i) {
        // Made a std::string because the folder is a plain char pointer, and two of those cannot
        // be joined with +.
        const std::string start = layers[i].start;
        if (!isPartnerLayer(layers[i].name)) {
            pictures.push_back(row_.folder + start);
            continue;
        }
        for (const char* partner : row_.partnerFolders)
            pictures.push_back(row_.folder + std::string(partner) + start);
    }
    return pictures;
}

std::string MakeUpGirl::getListFolder() const {
    return row_.listFolder;
}

std::string MakeUpGirl::getLockName(const MAKEUP_LIST_ROW& row) const {
    return row.lockNames[row_.lockColumn];
}

// Only shows what is already stored and changes no value. The builders get false, so nothing
// sparkles while the screen is being built.
void MakeUpGirl::addLooks(SaveFaceView* screen) const {
    for (const MAKEUP_LOOK& look : getLooks())
        if (look.shownAtStart) (screen->*look.builder)(false);
}

// The number is stored before the builder runs, since the builder is told only whether to sparkle
// and not which item was picked. For hair, n = 5 stores 5 and passes true, while n = 0 stores the
// clear value 1 and passes false.
bool MakeUpGirl::onPickLook(SaveFaceView* screen, int style, int n) const {
    for (const MAKEUP_LOOK& look : getLooks()) {
        if (look.style != style) continue;
        (DataManager::getInstance()->*look.setter)(n != 0 ? n : look.clearValue);
        (screen->*look.builder)(n != 0);
        return true;
    }
    return false;
}

std::string MakeUpGirl::getStartPicture(const MAKEUP_LAYER& layer) const {
    return getLayerFolder(layer.name) + layer.start;
}

// Uses the same folder rule as the starting picture, so a brush on a partner layer paints from the
// current partner's subfolder.
std::string MakeUpGirl::getSourcePicture(const MAKEUP_BRUSH& brush) const {
    return getLayerFolder(brush.layer) + MakeUpTable::getSourceName(brush);
}

}  // namespace vg
