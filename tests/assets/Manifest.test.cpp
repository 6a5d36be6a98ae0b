// Every file the game can ask for is in the built resource tree.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AssetSupport.h"
#include "tools/assetgen/Manifest.h"

namespace {

// The game looks names up through the search paths "common", "sound", "particle" and the
// resource root.
bool resolves(const std::string& name) {
    // A name that already carries its folder, such as "common/hui.png", matches with the empty
    // prefix. A bare one such as "click_btn.mp3" is also tried as "common/click_btn.mp3",
    // "sound/click_btn.mp3" and "particle/click_btn.mp3". No other folder is searched, so a file
    // elsewhere has to be listed with its folder, as "ss_6/huanhu.mp3" is.
    for (const char* prefix : {"", "common/", "sound/", "particle/"}) {
        // One hit is enough, and the result doesn't tell which folder it came from. The order of
        // the prefixes therefore has no effect on the answer.
        if (assets::fileExists(prefix + name)) return true;
    }
    return false;
}

// Puts a number in place of a key: "sanhua{n}.plist" with key "{n}" and value 2 becomes
// "sanhua2.plist". The pattern is taken by value, so the replacement works on a copy and the table
// row that expand() passes in stays as it is.
std::string fill(std::string pattern, const std::string& key, int value) {
    // Only the first occurrence is looked for, so a pattern may hold each key once at most.
    size_t at = pattern.find(key);
    // A pattern without the key comes back unchanged rather than as an error. expand() relies on
    // this, because it fills "{p}" into every pattern, including the many that have none.
    return at == std::string::npos ? pattern
                                   : pattern.replace(at, key.size(), std::to_string(value));
}

// One row of the table: a pattern and the numbers to put into it. Pictures.test.cpp has a
// different struct of the same name. Both sit in unnamed namespaces, which keeps the two
// definitions apart when the tests are linked together.
struct Family {
    std::string pattern;  // "{n}" is the item number, "{p}" the brush number
    // Both ends are included. A row starts at 0 where the screens can also ask for the picture
    // numbered 0, and at 1 where they cannot.
    int first, last;
    // Rows that leave these out get the range 0 to 0. That is one pass, not none, so a pattern
    // without "{p}" still gives each of its names once.
    int pFirst = 0, pLast = 0;
};

// Lists every name a row stands for, brush by brush. A row with 1, 6, 1, 3 gives 3 x 6 = 18 names,
// from "...1_1.png" to "...3_6.png". The row "nv{p}/ss_jiemao0.png" with 0, 0, 1, 2 has no "{n}"
// and gives just the nv1 and nv2 names.
std::vector<std::string> expand(const Family& f) {
    std::vector<std::string> names;
    // With the default range this runs once with p = 0, and that 0 never shows up in a name as
    // there is no "{p}" to replace. A range whose first number is above its last would give no
    // names at all, and the row would then check nothing.
    for (int p = f.pFirst; p <= f.pLast; ++p) {
        // The inner call fills the brush number and the outer one the item number. The keys differ
        // and the values are plain digits, so neither replacement can disturb the other.
        for (int n = f.first; n <= f.last; ++n)
            names.push_back(fill(fill(f.pattern, "{p}", p), "{n}", n));
    }
    return names;
}

// The numbered pictures the screens build from the play state, with the numbers the lists
// can store.
const std::vector<Family> kFamilies = {
    {"ss_2/ss_zhuangban/ss_meimao{p}_{n}.png", 1, 6, 1, 3},
    {"ss_2/ss_zhuangban/ss_jiemao{p}_{n}.png", 1, 6, 1, 3},
    {"ss_2/ss_zhuangban/ss_yanxian{n}.png", 1, 12},
    {"ss_2/ss_zhuangban/ss_yanying{n}.png", 0, 12},
    {"ss_2/ss_zhuangban/ss_saihong{n}.png", 0, 12},
    {"ss_2/ss_zhuangban/ss_kouhong{n}.png", 1, 12},
    {"ss_2/ss_zhuangban/ss_tongkong{n}.png", 1, 12},
    {"ss_2/ss_zhuangban/ss_toufa{n}.png", 1, 8},
    {"ss_2/ss_zhuangban/ss_toufahou{n}.png", 1, 5},
    {"ss_2/ss_zhuangban/ss_toushi{n}.png", 0, 8},
    {"ss_2/ss_zhuangban/ss_erhuan{n}.png", 0, 8},
    {"ss_2/ss_shiyong/shuatou/ss_meimaose{p}_{n}.png", 1, 6, 1, 3},
    {"ss_2/ss_shiyong/shuatou/ss_jiemaose{p}_{n}.png", 1, 6, 1, 3},
    {"ss_2/ss_shiyong/shuatou/ss_yanyingse{n}.png", 1, 12},
    {"ss_2/ss_shiyong/shuatou/ss_yanxianse{n}.png", 1, 12},
    {"ss_2/ss_shiyong/shuatou/ss_saihongse{n}.png", 1, 12},
    {"ss_2/ss_shiyong/shuatou/ss_kouhong{n}.png", 1, 12},
    {"ss_2/ss_ui/ss_tongkong_ui{n}.png", 1, 12},
    {"ss_2/ss_ui/ss_meimao_ui{n}.png", 1, 6},
    {"ss_2/ss_ui/ss_yanying_ui{n}.png", 1, 12},
    {"ss_2/ss_ui/ss_yanxian_ui{n}.png", 1, 12},
    {"ss_2/ss_ui/ss_saihong_ui{n}.png", 1, 12},
    {"ss_2/ss_ui/ss_kouhong_ui{n}.png", 1, 12},
    {"ss_2/ss_ui/ss_jiemao_ui{n}.png", 1, 6},
    {"ss_2/ss_ui/ss_toufa_ui{n}.png", 1, 8},
    {"ss_2/ss_ui/ss_toushi_ui{n}.png", 1, 8},
    {"ss_2/ss_ui/ss_erhuan_ui{n}.png", 1, 8},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_meimao{p}_{n}.png", 1, 6, 1, 3},
    {"ss_5nvhuazhuang/ss_zhuangban/nv1/ss_jiemao{p}_{n}.png", 1, 6, 1, 3},
    {"ss_5nvhuazhuang/ss_zhuangban/nv2/ss_jiemao{p}_{n}.png", 1, 6, 1, 3},
    {"ss_5nvhuazhuang/ss_zhuangban/nv{p}/ss_jiemao0.png", 0, 0, 1, 2},
    {"ss_5nvhuazhuang/ss_zhuangban/nv{p}/ss_kouhong{n}.png", 1, 12, 1, 2},
    {"ss_5nvhuazhuang/ss_zhuangban/nv{p}/ss_tongkong{n}.png", 1, 12, 1, 2},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_yanxian{n}.png", 1, 12},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_yanying{n}.png", 0, 12},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_saihong{n}.png", 0, 12},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_toufa{n}.png", 1, 8},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_toufahou{n}.png", 1, 5},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_toushi{n}.png", 0, 8},
    {"ss_5nvhuazhuang/ss_zhuangban/ss_erhuan{n}.png", 0, 8},
    {"ss_5nvhuazhuang/ss_ui/ss_tongkong_ui{n}.png", 1, 12},
    {"ss_5nvhuazhuang/ss_ui/ss_meimao_ui{n}.png", 1, 6},
    {"ss_5nvhuazhuang/ss_ui/ss_yanying_ui{n}.png", 1, 12},
    {"ss_5nvhuazhuang/ss_ui/ss_yanxian_ui{n}.png", 1, 12},
    {"ss_5nvhuazhuang/ss_ui/ss_saihong_ui{n}.png", 1, 12},
    {"ss_5nvhuazhuang/ss_ui/ss_kouhong_ui{n}.png", 1, 12},
    {"ss_5nvhuazhuang/ss_ui/ss_jiemao_ui{n}.png", 1, 6},
    {"ss_5nvhuazhuang/ss_ui/ss_toufa_ui{n}.png", 1, 8},
    {"ss_5nvhuazhuang/ss_ui/ss_toushi_ui{n}.png", 1, 8},
    {"ss_5nvhuazhuang/ss_ui/ss_erhuan_ui{n}.png", 1, 8},
    {"ss_3/ss_zhuangban/ss_toufa{n}.png", 1, 8},
    {"ss_3/ss_zhuangban/ss_toufahou{n}.png", 1, 5},
    {"ss_3/ss_zhuangban/ss_toushi{n}.png", 0, 8},
    {"ss_3/ss_zhuangban/ss_erhuan{n}.png", 0, 8},
    {"ss_3/ss_zhuangban/ss_xianglian{n}.png", 0, 12},
    {"ss_3/ss_zhuangban/ss_yifu{n}.png", 1, 16},
    {"ss_3/ss_zhuangban/ss_yifuhou{n}.png", 15, 16},
    {"ss_3/ss_zhuangban/ss_xiezi{n}.png", 1, 12},
    {"ss_3/ss_zhuangban/ss_shouna{n}.png", 0, 12},
    {"ss_3/ss_zhuangban/ss_shoulian{n}.png", 0, 12},
    {"ss_3/ss_ui/ss_yifu{n}.png", 1, 16},
    {"ss_3/ss_ui/ss_xianglian_ui{n}.png", 1, 12},
    {"ss_3/ss_ui/ss_shoulian_ui{n}.png", 1, 12},
    {"ss_3/ss_ui/ss_shouna_ui{n}.png", 1, 12},
    {"ss_3/ss_ui/ss_xiezi_ui{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_zuhangban/ss_toufa{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_zuhangban/ss_lingjie{n}.png", 0, 12},
    {"ss_5nanzhuangban/ss_zuhangban/ss_shangyi{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_zuhangban/ss_kuzi{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_zuhangban/ss_xiezizuo{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_zuhangban/ss_xieziyou{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_zuhangban/ss_shouna{n}.png", 0, 12},
    {"ss_5nanzhuangban/ss_ui/ss_toufa_ui{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_ui/ss_lingjie_ui{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_ui/ss_yifu_ui{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_ui/ss_kuzi_ui{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_ui/ss_shouna_ui{n}.png", 1, 12},
    {"ss_5nanzhuangban/ss_ui/ss_xiezi_ui{n}.png", 1, 12},
    {"ss_6/ss_zhuangban/ss_toufa{n}.png", 1, 8},
    {"ss_6/ss_zhuangban/ss_toufahou{n}.png", 1, 5},
    {"ss_6/ss_zhuangban/ss_toushi{n}.png", 0, 8},
    {"ss_6/ss_zhuangban/ss_erhuan{n}.png", 0, 8},
    {"ss_6/ss_zhuangban/ss_xianglian{n}.png", 0, 12},
    {"ss_6/ss_zhuangban/ss_yifu{n}.png", 1, 16},
    {"ss_6/ss_zhuangban/ss_yifuhou{n}.png", 15, 16},
    {"ss_6/ss_zhuangban/ss_xiezi{n}.png", 1, 12},
    {"ss_6/ss_zhuangban/ss_shouna{n}.png", 0, 12},
    {"ss_6/ss_zhuangban/ss_shoulian{n}.png", 0, 12},
    {"ss_6/ss_ui/ss_yifu{n}.png", 1, 12},
    {"ss_6/ss_ui/ss_xianglian_ui{n}.png", 1, 12},
    {"ss_6/ss_ui/ss_shoulian_ui{n}.png", 1, 12},
    {"ss_6/ss_ui/ss_shouna_ui{n}.png", 1, 12},
    {"ss_6/ss_ui/ss_xiezi_ui{n}.png", 1, 12},
    {"sanhua{n}.plist", 1, 3},
};

// Names the game asks for as they stand (resolved through the search paths).
const std::vector<std::string> kFixedNames = {
    "common/hui.png",
    "hei.png",
    "ads.png",
    "loader/loading.png",
    "loader/logo.png",
    "mainbtn_set_on.png",
    "mainbtn_set_off.png",
    "mainbtn_home.png",
    "mainbtn_music_on.png",
    "mainbtn_music_off.png",
    "mainbtn_next.png",
    "mainbtn_save.png",
    "mainbtn_common.png",
    "mainbtn_map.png",
    "common/page_c.png",
    "common/page_n.png",
    "head_click1.png",
    "head_click2.png",
    "xingxing.png",
    "streak.png",
    "clear.png",
    "lock_ad.png",
    "shu.fnt",
    "sound/bg.mp3",
    "click_btn.mp3",
    "doudou.mp3",
    "dress.mp3",
    "lingling.mp3",
    "drop_music.mp3",
    "shua.mp3",
    "pentou.mp3",
    "lizilingling.mp3",
    "jiandao.mp3",
    "hecai.mp3",
    "ss_6/huanhu.mp3",
    "stepend/aixinfeichu.mp3",
    "printscreen/xiangji.mp3",
    "xiaoxing.plist",
    "home_start.plist",
    "pentou.plist",
    "ccshuang.plist",
    "fendi.plist",
    "ss_3/particle_lihe.plist",
    "ss_6/particle_shengli.plist",
    "stepend/particle_maoaixin.plist",
    "printscreen/effect.png",
    "printscreen/printscreen_alpha_bg.png",
    "ministore/video_loading.png",
    "rateus/pingjia_zhongwen.png",
    "rateus/pingjia_yingwen.png",
    "lumoad/loading.png",
    "lumoad/lumoad_shuping/app_home1.png",
    "lumoad/lumoad_shuping/app_home1_z.png",
    "lumoad/lumoad_shuping/moregames_z.png",
    "lumoad/lumoad_shuping/tuichu/kuang2.png",
    "lumoad/lumoad_shuping/tuichu/tuichu1.png",
    "lumoad/lumoad_shuping/tuichu/tuijian1.png",
    "ss_5nanzhuangban/ss_jindutiao/huixing.png",
    "ss_5nanzhuangban/ss_jindutiao/nvhaixing.png",
    "ss_5nanzhuangban/ss_jindutiao/nanhaixing.png",
    "ss_1/ss_shiyong/ss_ximiannai0.png",
    "ss_1/ss_shiyong/ss_shuangfushuizhu0.png",
    "ss_1/ss_shiyong/ss_mianmo0.png",
    "ss_1/ss_shiyong/ss_mianmo.png",
    "ss_1/ss_shiyong/ss_jinghuaye0.png",
    "ss_1/ss_shiyong/ss_jinghuaye.png",
    "ss_1/ss_shiyong/ss_xiaoshou1.png",
    "ss_1/ss_shiyong/ss_xiaoshou2.png",
    "ss_1/ss_shiyong/ss_huasa.png",
    "ss_1/ss_shiyong/ss_shuangfushui1.png",
    "ss_1/ss_shiyong/ss_niezi1.png",
    "ss_1/ss_shiyong/ss_niezi2.png",
    "ss_2/ss_zhuangban/ss_meimao1_1.png",
    "ss_2/ss_zhuangban/ss_jiemao0.png",
    "ss_5nvhuazhuang/ss_zhuangban/ss_meimao1_1.png",
    "kaichang_bj.csb",
    "kaichang.csb",
    "guochang_bj.csb",
    "guochang.csb",
    "ditu_bj.csb",
    "ditu.csb",
    "1_bj.csb",
    "1.csb",
    "1_ui.csb",
    "1_shou_animate.csb",
    "1_biao_animate.csb",
    "2_bj.csb",
    "2.csb",
    "2_ui.csb",
    "list.csb",
    "5_huazhuang1.csb",
    "5_huazhuang2.csb",
    "3_bj.csb",
    "3.csb",
    "3_ui.csb",
    "3_list.csb",
    "3_liwu.csb",
    "3_jindu_nv.csb",
    "3_jindu_nan.csb",
    "4_bj.csb",
    "4.csb",
    "5_nan_bj.csb",
    "5_nan.csb",
    "5_nan_ui.csb",
    "5_nv_bj.csb",
    "5_nv.csb",
    "5_nv_ui.csb",
    "6_bj.csb",
    "6.csb",
    "6_ui.csb",
    "6_list.csb",
    "6_pk.csb",
    "6_zhaoxiang_bj.csb",
    "6_zhaoxiang.csb",
    "printscreen/printscreen.csb",
    "ministore/videofail.csb",
    "language/language_paopao.csb",
    "language/language.csb",
    "rateus/rateus.csb",
    "yinsizhengce/yinsizhengce_shuping.csb",
    "lumoad/lumoad_shuping/lumoad_app_home.csb",
    "lumoad/lumoad_shuping/lumoad_app_zhuanniu.csb",
    "lumoad/lumoad_shuping/lumoad_app_ditu.csb",
    "lumoad/lumoad_shuping/lumoad_tuichu.csb",
    "lumoad/lumoad_shuping/lumoad_app_bj.csb",
    "lumoad/lumoad_shuping/lumoad_app.csb",
    "lumoad/lumoad_shuping/lumoad_app_fanhui.csb",
    "lumoad/lumoad_shuping/lumoad_app_icon.csb",
};

// Each entry is the middle part of a file name, as in "language/language_eyu.xml".
// LanguagesShareTheirIds in Pictures.test.cpp keeps its own copy of these thirteen names, so a new
// language has to be added in both places.
const std::vector<std::string> kLanguages = {
    "zhongwen", "yingyu", "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu", "yinniyu",
    "eyu",      "fayu",   "hanyu",   "riyu",      "taiyu",     "deyu"};

}  // namespace

// Goes the opposite way from the tests below: it starts from what the manifest lists, not from
// what the game asks for. The manifest is read from the source tree, the files are looked for in
// the built one.
TEST(Manifest, EveryListedFileIsBuilt) {
    Manifest manifest;
    std::string error;
    // ASSERT rather than EXPECT, since the checks that follow mean nothing without a loaded list.
    // The reason for a failure is printed from error.
    ASSERT_TRUE(manifest.load(assets::sourceDir() + "/assets/manifest.txt", error)) << error;
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty, or would check too little if it were cut short.
    ASSERT_GT(manifest.items().size(), 1000u);
    std::set<std::string> seen;
    for (const auto& item : manifest.items()) {
        // insert() reports false in second when the name is already in the set, so the message
        // names the second and later listings of a file.
        EXPECT_TRUE(seen.insert(item.name).second) << item.name << " listed twice";
        // The name is used as it stands, without the search folders that resolves() would try. A
        // manifest entry has to give the whole path below the resource root.
        EXPECT_TRUE(assets::fileExists(item.name))
            << item.name << " (manifest line " << item.line << ")";
    }
}

// Expands each row of kFamilies and looks every name up as the game would. When a list in the game
// gains an item, raise the last number of its rows here, or the new picture goes unchecked.
TEST(Manifest, EveryNumberOfEveryPatternResolves) {
    for (const Family& family : kFamilies) {
        // EXPECT lets the loop go on after a miss, so one run reports all the missing names.
        for (const std::string& name : expand(family)) EXPECT_TRUE(resolves(name)) << name;
    }
}

// Covers the names that contain no running number, then the text file of each language.
TEST(Manifest, EveryFixedNameResolves) {
    for (const std::string& name : kFixedNames) EXPECT_TRUE(resolves(name)) << name;
    for (const std::string& lang : kLanguages) {
        // The full path is built here, so the message only needs to show the language.
        EXPECT_TRUE(resolves("language/language_" + lang + ".xml")) << lang;
    }
}

// The counter-check for the two tests above: they would pass for any name at all if resolves()
// could not answer no.
TEST(Manifest, ResolutionFindsOnlyRealFiles) {
    // One past the end of the ss_yifu row, which runs from 1 to 16. If a seventeenth picture is
    // added, this number has to move up with it.
    EXPECT_FALSE(resolves("ss_3/ss_zhuangban/ss_yifu17.png"));
    EXPECT_FALSE(resolves("no_such_sound.mp3"));
    // A folder that the rows above take pictures from. A path that names a folder and no file must
    // not count as found.
    EXPECT_FALSE(resolves("ss_2/ss_zhuangban/"));
}
