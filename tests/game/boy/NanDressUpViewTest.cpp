/*
 * Checks the boy's dress-up screen, where a couple stands and both figures can be dressed. One
 * test runs tables of garment kinds, the girl's from the shared fixture and the boy's from here,
 * through the same check. The other stores choices in DataManager first and then opens the screen,
 * to see that they are already worn on arrival.
 */
#include <gtest/gtest.h>

#include "engine/scene/RenderTexture.h"
#include "game/boy/NanDressUpView.h"
#include "tests/game/characters/DressUpFixture.h"

namespace {

using qe::test::WornGarment;

// The boy's kinds.
const WornGarment kBoy[] = {
    {NANDRESS_SHANGYI, "shangyi_nan", "nan", "shangyi", "zq_nan3/zq_zhuanban/zq_yifu",
     &DataManager::getDressNanShangYi, 1, 10, "icon_nan_shangyi", "zq_nan3/zq_ui/zq_yifu_ui"},
    {NANDRESS_XIAYI, "xiayi_nan", "nan", "xiayi", "zq_nan3/zq_zhuanban/zq_kuzi",
     &DataManager::getDressNanXiaYi, 1, 10, "icon_nan_xiayi", "zq_nan3/zq_ui/zq_kuzi_ui"},
    {NANDRESS_XIONGHUA, "xionghua_nan", "nan", "xionghua", "zq_nan3/zq_zhuanban/zq_xionghua",
     &DataManager::getDressNanXiongHua, 0, 10, "icon_nan_xionghua", "zq_nan3/zq_ui/zq_xionghua_ui"},
    {NANDRESS_NAN_XIEZI, "xiezi_nan", "nan", "xiezi", "zq_nan3/zq_zhuanban/zq_xiezi",
     &DataManager::getDressNanXieZi, 1, 10, "icon_nan_xiezi", "zq_nan3/zq_ui/zq_xiezi_ui"},
};

class NanDressUpViewTest : public ::testing::Test, public qe::test::DressUpFixture {};

// The count makes a kind added to or dropped from the view show up here. The second argument of
// expectWorn names the other figure of the couple: "nan" for the girl's garments, "girl" for the
// boy's.
TEST_F(NanDressUpViewTest, EveryKindDressesItsFigureAndProperty) {
    ASSERT_NE(dynamic_cast<NanDressUpView*>(open(SCENE_NAN_DRESSUP)), nullptr);
    ASSERT_EQ(NanDressUpView::getGarments().size(), 12u);
    for (const WornGarment& g : qe::test::kFirstGirl) expectWorn(g, "nan");
    for (const WornGarment& g : kBoy) expectWorn(g, "girl");
}

TEST_F(NanDressUpViewTest, TheCoupleArrivesInTheirOutfitsWithTheGirlsOwnFace) {
    game.advance(3.5f);
    DataManager* data = DataManager::getInstance();
    data->setDressLianYiQun(12);
    data->setDressNanXiongHua(5);
    data->setSaveFace(qe::RenderTexture::create(64, 64));  // shown on the girl's screen only
    // Cleared right before opening, so the later check for dress.mp3 covers only the arrival.
    game.audio().clear();
    ASSERT_NE(open(SCENE_NAN_DRESSUP), nullptr);
    EXPECT_TRUE(data->getMapNan3());
    EXPECT_FALSE(data->getMapNv3());
    // The stored numbers come back in the image names: 12 ends the dress's file name, 5 the chest
    // flower's.
    EXPECT_EQ(image(ui("girl")->getChildByName("lianyiqun")),
              "zq_nv3/zq_zhuangban/1/zq_yifu1_12.png");
    EXPECT_EQ(image(ui("nan")->getChildByName("xionghua")), "zq_nan3/zq_zhuanban/zq_xionghua5.png");
    EXPECT_FALSE(game.audio().wasEffectPlayed("dress.mp3"));
    for (const qe::Node* part : ui("girl")->getChildByName("face")->getChildren())
        EXPECT_NE(part, data->getSaveFace());
    EXPECT_FALSE(ui("zhaoxiang")->isVisible());
}

}  // namespace
