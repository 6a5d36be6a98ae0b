/*
 * Describes the skin-care tools in one constant table and finds a tool from the name of a bar
 * node. A row's position is its identity: findMaskTool returns the index, so the rows have to stay
 * in the order of MASK_TOOL_INDEX. Drop page and drop node are either both set or both null, and
 * where they are set, the drop node is also the row's second name.
 */
#include "game/beauty/MaskToolTable.h"

namespace vg {

namespace {
// clang-format off
// One row a tool: bar nodes, drop page, drop node, copy picture, brush offset x and y,
// paints, looping sound.
const MASK_TOOL kTools[kMaskToolCount] = {
    {{"ximiannai", nullptr},           nullptr, nullptr,      "ss_1/ss_shiyong/ss_xiaoshou2.png",     -0.3f,  0.3f,  true,  nullptr},
    {{"pentou1", nullptr},             nullptr, nullptr,      "ss_1/ss_shiyong/ss_huasa.png",         -0.46f, 0.55f, true,  "pentou.mp3"},
    {{"shuangfushui", nullptr},        nullptr, nullptr,      "ss_1/ss_shiyong/ss_shuangfushui1.png", -0.8f,  0.3f,  true,  "pentou.mp3"},
    {{"shou", nullptr},                nullptr, nullptr,      "ss_1/ss_shiyong/ss_xiaoshou1.png",     -0.3f,  0.3f,  false, nullptr},
    {{"mianmoping", "mianmo"},         "tool2", "mianmo",     "",                                     -0.31f, 0.49f, true,  nullptr},
    {{"shuiguopian1", "shuiguopian2"}, nullptr, nullptr,      "",                                     -0.3f,  0.3f,  false, nullptr},
    {{"pentou2", nullptr},             nullptr, nullptr,      "ss_1/ss_shiyong/ss_huasa.png",         -0.46f, 0.55f, true,  "pentou.mp3"},
    {{"jinghuaping", "jinghua"},       "tool4", "jinghua",    "",                                     -0.33f, 0.42f, true,  nullptr},
    {{"bushui", nullptr},              nullptr, nullptr,      "",                                     -0.3f,  0.3f,  false, nullptr},
    {{"yantie", nullptr},              nullptr, nullptr,      "",                                     -0.3f,  0.3f,  false, nullptr},
    {{"niezi", nullptr},               nullptr, nullptr,      "ss_1/ss_shiyong/ss_niezi1.png",        -0.8f,  0.8f,  false, nullptr},
    {{"hufushuangping", "hufushuang"}, "tool6", "hufushuang", "",                                     0.f,    0.f,   false, "lizilingling.mp3"},
    {{"fendiping", "fendi"},           "tool6", "fendi",      "",                                     0.f,    0.f,   false, "lizilingling.mp3"},
};
// clang-format on
}  // namespace

// The pointer carries no length: valid indices run from 0 to kMaskToolCount - 1, so a -1 from
// findMaskTool has to be filtered out before indexing.
const MASK_TOOL* getMaskTools() {
    return kTools;
}

// Either name leads to the same tool: "mianmoping" and "mianmo" both give 4, MASK_MASK. The two
// sprays have equal settings but separate rows, so "pentou1" gives 1 and "pentou2" gives 6.
int findMaskTool(const std::string& nodeName) {
    // An absent second name is null and has to be skipped, since comparing a std::string with a
    // null pointer is undefined.
    for (int i = 0; i < kMaskToolCount; ++i)
        for (const char* name : kTools[i].names)
            if (name && nodeName == name) return i;
    return -1;
}

}  // namespace vg
