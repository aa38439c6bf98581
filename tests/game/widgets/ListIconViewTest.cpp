/*
 * Builds list icons on their own, outside any list or scene, and reads the result from their
 * children. Each icon gets its name and number first, then an optional background and its picture;
 * the first part added sets the icon's size, and the number, with the name, decides tag and
 * padlock. The remaining tests cover the grey of a chosen icon and a picture that cannot be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Sprite.h"
#include "game/widgets/ListIconView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameHarness.h"

namespace {

class Icon : public ListIconView {
public:
    static Icon* create() { return qe::createAutoreleased<Icon>(); }
};

Icon* makeIcon(const std::string& name, int number) {
    Icon* icon = Icon::create();
    icon->setIconName(name);
    icon->setIconNum(number);
    return icon;
}

class ListIconViewTest : public ::testing::Test {
protected:
    qe::test::GameHarness game;
};

TEST_F(ListIconViewTest, TheFirstPartSizesTheIconAndThePictureSitsInItsMiddle) {
    // The pictures are 84 × 84, the background 160 × 316.
    struct Case {
        std::string bg;
        float scale;
        qe::Size size;
        bool pictureNamed;
    };
    // 84 × 1.28 = 107.52 and, at half scale, 42 × 1.28 = 53.76. With the background in first the
    // icon stays 160 × 316 and the picture does not change it.
    const Case cases[] = {
        {"", 1, {84 * 1.28f, 84 * 1.28f}, true},
        {"", 0.5f, {42 * 1.28f, 42 * 1.28f}, true},
        {"common_ui/list_bg.png", 0.5f, {160, 316}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bg << " at " << c.scale);
        Icon* icon = makeIcon("", 1);
        if (!c.bg.empty()) icon->addBgFile(c.bg);
        icon->addFile("clear.png", c.scale);
        EXPECT_EQ(icon->getFileName(), "clear.png");
        EXPECT_EQ(icon->getAnchorPoint(), (qe::Vec2{0.5f, 0.5f}));
        EXPECT_NEAR(icon->getContentSize().width, c.size.width, 1e-3);
        EXPECT_NEAR(icon->getContentSize().height, c.size.height, 1e-3);
        // Taken as the last child, because beside a background the picture does not go by the name
        // "icon".
        qe::Node* picture = icon->getChildren().back();
        EXPECT_EQ(picture->getName() == "icon", c.pictureNamed);
        EXPECT_FLOAT_EQ(picture->getScaleX(), c.scale);
        EXPECT_EQ(picture->getPosition(), (qe::Vec2{c.size.width / 2, c.size.height / 2}));
        if (!c.bg.empty()) {
            EXPECT_EQ(icon->getChildByName("icon_bg")->getPosition(), picture->getPosition());
        }
    }
}

TEST_F(ListIconViewTest, AScriptFindsItemNByItsNameAndTagAndALockedOneWearsItsPadlock) {
    struct Case {
        std::string name;
        int number;
        bool locked;
    };
    const Case cases[] = {{"icon_nv_toufa", 1, false},
                          {"icon_nv_toufa", 2, true},
                          {"icon_nv_lianyiqun", 16, true},
                          {"", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.number);
        Icon* icon = makeIcon(c.name, c.number);
        icon->addFile("clear.png", 1);
        EXPECT_EQ(icon->getName(), "list_icon");
        EXPECT_EQ(icon->getTag(), c.number);
        qe::Node* badge = icon->getChildByName("lock_ad_buy");
        ASSERT_EQ(badge != nullptr, c.locked);
        if (badge) {
            const qe::Size size = icon->getContentSize();
            // Half way across and 0.4 of the way up: on an icon 107.52 wide and high that is about
            // (53.76, 43.01).
            EXPECT_EQ(badge->getPosition(), (qe::Vec2{size.width * 0.5f, size.height * 0.4f}));
        }
    }
}

TEST_F(ListIconViewTest, OnlyIconsWithTheClickEffectAreGreyedWhenChosen) {
    const qe::Color3B grey{166, 166, 166};
    struct Case {
        bool effect, selected;
        qe::Color3B colour;
    };
    const Case cases[] = {
        {true, true, grey}, {true, false, qe::Color3B::WHITE}, {false, true, qe::Color3B::WHITE}};
    for (const Case& c : cases) {
        Icon* icon = makeIcon("", 1);
        icon->addBgFile("common_ui/list_bg.png");
        icon->addFile("clear.png", 1);
        icon->setIsClickEffect(c.effect);
        // Chosen first in each case, so that the one ending in white because it is unselected
        // shows the grey being taken off and not merely left out.
        icon->onClickEffect(true);
        icon->onClickEffect(c.selected);
        EXPECT_EQ(icon->getChildByName("icon_bg")->getColor(), c.colour);
    }
}

TEST_F(ListIconViewTest, AMissingPictureIsReportedAndTheItemKeepsItsLock) {
    qe::test::LogCapture log;
    Icon* icon = makeIcon("icon_nv_toufa", 2);
    icon->addFile("zq_nv3/zq_ui/no_such_icon.png", 1);
    EXPECT_EQ(log.count("ListIconView: the picture \"zq_nv3/zq_ui/no_such_icon.png\""), 1);
    // The name is kept as asked for although no picture child was made, and the padlock does not
    // depend on the picture having loaded.
    EXPECT_EQ(icon->getFileName(), "zq_nv3/zq_ui/no_such_icon.png");
    EXPECT_EQ(icon->getChildByName("icon"), nullptr);
    EXPECT_NE(icon->getChildByName("lock_ad_buy"), nullptr);
}

}  // namespace
