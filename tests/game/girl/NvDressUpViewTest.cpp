/*
 * Checks the dress-up screen for two girls: each garment kind must dress the right figure and set
 * its property, and choices stored earlier must already be on when the screen opens. The first
 * test hands table rows, one per kind, to the expectWorn helper. The second writes outfits and
 * faces into DataManager before it opens the screen, then compares the nodes under the figures
 * "girl" and "nv" with what was stored.
 */
#include <gtest/gtest.h>

#include "engine/scene/RenderTexture.h"
#include "game/girl/NvDressUpView.h"
#include "tests/game/characters/DressUpFixture.h"

namespace {

using qe::test::WornGarment;

// The second girl's kinds.
const WornGarment kSecondGirl[] = {
    {NVDRESS_NV_TOUFA, "toufa_nv", "nv", "toufa", "zq_nv3/zq_zhuangban/2/zq_toufa2_",
     &DataManager::getDressNvTouFa, 1, 10, "icon_nv_toufa", "zq_nv3/zq_ui/zq_toufa_ui"},
    {NVDRESS_NV_TOUSHI, "toushi_nv", "nv", "toushi", "zq_nv3/zq_zhuangban/2/zq_toushi2_",
     &DataManager::getDressNvTouShi, 0, 10, "icon_nv_toushi", "zq_nv3/zq_ui/zq_toushi_ui"},
    {NVDRESS_NV_XIANGLIAN, "xianglian_nv", "nv", "xianglian",
     "zq_nv3/zq_zhuangban/2/zq_xianglian2_", &DataManager::getDressNvXiangLian, 0, 10,
     "icon_nv_xianglian", "zq_nv3/zq_ui/zq_xianglian_ui"},
    {NVDRESS_NV_ERHUAN, "erhuan_nv", "nv", "erhuan", "zq_nv3/zq_zhuangban/2/zq_erhuan2_",
     &DataManager::getDressNvErHuan, 0, 10, "icon_nv_erhuan", "zq_nv3/zq_ui/zq_erhuan_ui"},
    {NVDRESS_NV_WAZI, "wazi_nv", "nv", "wazi_zuo", "zq_nv3/zq_zhuangban/2/zq_wazuo2_",
     &DataManager::getDressNvWaZi, 1, 10, "icon_nv_wazi", "zq_nv3/zq_ui/zq_wayou_ui"},
    {NVDRESS_NV_XIEZI, "xiezi_nv", "nv", "xiezi_zuo", "zq_nv3/zq_zhuangban/2/zq_xiezuo2_",
     &DataManager::getDressNvXieZi, 1, 10, "icon_nv_xiezi", "zq_nv3/zq_ui/zq_xie_ui"},
    {NVDRESS_NV_LIANYIQUN, "lianyiqun_nv", "nv", "lianyiqun", "zq_nv3/zq_zhuangban/2/zq_yifu2_",
     &DataManager::getDressNvLianYiQun, 1, 16, "icon_nv_lianyiqun", "zq_nv3/zq_ui/zq_yifu_ui"},
    {NVDRESS_NV_SHOUCHI, "shouchi_nv", "nv", "shouchi", "zq_nv3/zq_zhuangban/2/zq_shouna2_",
     &DataManager::getDressNvShouChi, 0, 10, "icon_nv_shouchi", "zq_nv3/zq_ui/zq_shouna_ui"},
};

class NvDressUpViewTest : public ::testing::Test, public qe::test::DressUpFixture {};

TEST_F(NvDressUpViewTest, EveryKindDressesItsGirlAndProperty) {
    // The cast gives null for any other view, so a wrong scene stops the test before a row is
    // tried.
    ASSERT_NE(dynamic_cast<NvDressUpView*>(open(SCENE_NV_DRESSUP)), nullptr);
    // Eight of the sixteen are the rows of kSecondGirl. With the total fixed, a kind added to the
    // view fails here until the tables and this number follow.
    ASSERT_EQ(NvDressUpView::getGarments().size(), 16u);
    for (const WornGarment& g : qe::test::kFirstGirl) expectWorn(g, "nv");
    // These rows name "nv" as their own figure; the second argument is the other one.
    for (const WornGarment& g : kSecondGirl) expectWorn(g, "girl");
}

TEST_F(NvDressUpViewTest, TheGirlsArriveInTheirOutfitsAndMadeUpFacesWithoutSparkles) {
    game.advance(3.5f);
    DataManager* data = DataManager::getInstance();
    // Stored before the screen opens, since the opening itself must put them on. The numbers
    // return in the image names: 4 ends zq_toushi1_4.png and 9 ends zq_yifu2_9.png.
    data->setDressTouShi(4);
    data->setDressNvLianYiQun(9);
    data->setDressNvShouChi(1);
    // Faces as the make-up screen leaves them.
    qe::RenderTexture* face = qe::RenderTexture::create(64, 64);
    qe::RenderTexture* faceNv = qe::RenderTexture::create(64, 64);
    data->setSaveFace(face);
    data->setSaveFaceNv(faceNv);
    // Forgets the sounds so far, so the dress.mp3 check below covers only the opening.
    game.audio().clear();
    ASSERT_NE(open(SCENE_NV_DRESSUP), nullptr);
    EXPECT_TRUE(data->getMapNv3());
    EXPECT_EQ(image(ui("girl")->getChildByName("toushi")),
              "zq_nv3/zq_zhuangban/1/zq_toushi1_4.png");
    EXPECT_EQ(image(ui("nv")->getChildByName("lianyiqun")), "zq_nv3/zq_zhuangban/2/zq_yifu2_9.png");
    // The stored value 1 is shown by a node of its own, and the usual "shouchi" node stays hidden.
    EXPECT_TRUE(ui("nv")->getChildByName("shouchi1")->isVisible());
    EXPECT_FALSE(ui("nv")->getChildByName("shouchi")->isVisible());
    EXPECT_FALSE(game.audio().wasEffectPlayed("dress.mp3"));
    for (auto [figure, held] : {std::pair{"girl", face}, std::pair{"nv", faceNv}}) {
        SCOPED_TRACE(figure);
        const qe::Node* shown = ui(figure)->getChildByName("face");
        // Exactly one child, and the very object that was stored: a second face drawn over it or a
        // copy would fail.
        ASSERT_EQ(shown->getChildrenCount(), 1u);
        EXPECT_EQ(shown->getChildren().front(), held);
    }
    EXPECT_FALSE(ui("zhaoxiang")->isVisible());
    EXPECT_FALSE(screen()->getListView()->isVisible());
    EXPECT_TRUE(screen()->getToolView()->isVisible());
}

}  // namespace
