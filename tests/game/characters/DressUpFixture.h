#pragma once
// A dress-up screen reached through the scene switcher, with a player's hands on its tray, its
// list and its figures.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/characters/DressUpView.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/state/DataManager.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace qe::test {

inline constexpr float kFrame = 1.0f / 60;

// What a garment kind is seen to do: its tool opens items 0 (the eraser) to items, item n puts
// image + n + ".png" on the figure's layer and sets the property.
struct WornGarment {
    int kind;
    const char* tool;
    const char* figure;
    const char* layer;
    const char* image;
    int (DataManager::*get)() const;
    int eraser;
    int items;
    const char* iconName;
    const char* icon;
};

// The first girl's kinds, 1–8 on both dress-up screens.
inline const WornGarment kFirstGirl[] = {
    {1, "toufa", "girl", "toufa", "zq_nv3/zq_zhuangban/1/zq_toufa1_", &DataManager::getDressTouFa,
     1, 10, "icon_girl_toufa", "zq_nv3/zq_ui/zq_toufa_ui"},
    {2, "toushi", "girl", "toushi", "zq_nv3/zq_zhuangban/1/zq_toushi1_",
     &DataManager::getDressTouShi, 0, 10, "icon_girl_toushi", "zq_nv3/zq_ui/zq_toushi_ui"},
    {3, "xianglian", "girl", "xianglian", "zq_nv3/zq_zhuangban/1/zq_xianglian1_",
     &DataManager::getDressXiangLian, 0, 10, "icon_girl_xianglian", "zq_nv3/zq_ui/zq_xianglian_ui"},
    {4, "erhuan", "girl", "erhuan", "zq_nv3/zq_zhuangban/1/zq_erhuan1_",
     &DataManager::getDressErHuan, 0, 10, "icon_girl_erhuan", "zq_nv3/zq_ui/zq_erhuan_ui"},
    {5, "wazi", "girl", "wazi_zuo", "zq_nv3/zq_zhuangban/1/zq_wazuo1_", &DataManager::getDressWaZi,
     1, 10, "icon_girl_wazi", "zq_nv3/zq_ui/zq_wayou_ui"},
    {6, "xiezi", "girl", "xiezi_zuo", "zq_nv3/zq_zhuangban/1/zq_xiezuo1_",
     &DataManager::getDressXieZi, 1, 10, "icon_girl_xiezi", "zq_nv3/zq_ui/zq_xie_ui"},
    {7, "lianyiqun", "girl", "lianyiqun", "zq_nv3/zq_zhuangban/1/zq_yifu1_",
     &DataManager::getDressLianYiQun, 1, 16, "icon_girl_lianyiqun", "zq_nv3/zq_ui/zq_yifu_ui"},
    {8, "shouchi", "girl", "shouchi", "zq_nv3/zq_zhuangban/1/zq_shouna1_",
     &DataManager::getDressShouChi, 0, 10, "icon_girl_shouchi", "zq_nv3/zq_ui/zq_shouna_ui"},
};

class DressUpFixture {
protected:
    // The scene built (1.3 s into the switch) and uncovered (3 s).
    DressUpView* open(int scene) {
        game.advance(3.5f);
        DataManager::getInstance()->setSelectRole(scene == SCENE_NV_DRESSUP ? 2 : 1);
        ScreenManager::getInstance()->changeScene(scene, true);
        game.advance(3.0f + kFrame);
        return screen();
    }
    static DressUpView* screen() {
        return dynamic_cast<DressUpView*>(MainLayer::getInstance()->getUINode());
    }
    static Node* ui(const std::string& name) {
        DressUpView* view = screen();
        return view && view->getUINode() ? view->getUINode()->getChildByName(name) : nullptr;
    }
    // A tool of the tray, by name.
    static Node* tool(const std::string& name) {
        DressUpView* view = screen();
        Node* panel = view && view->getToolView() ? view->getToolView()->getUINode() : nullptr;
        Node* tools = panel ? panel->getChildByName("tool") : nullptr;
        Node* group = tools ? tools->getChildByName("tool1") : nullptr;
        return group ? group->getChildByName(name) : nullptr;
    }
    static std::string image(const Node* node) {
        auto* sprite = dynamic_cast<const Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
    }
    static Vec2 centre(const Node* node) { return node->getWorldBoundingBox().center(); }

    // Taps the tool and waits for its list to slide in and run past.
    void openList(const std::string& toolName) {
        Node* t = tool(toolName);
        ASSERT_NE(t, nullptr) << toolName;
        game.tap(t);
        game.advance(0.6f);
    }
    // Scrolls item n of the open list to the top of the list and taps it.
    void pick(int n) {
        DressUpListView* list = screen()->getListView();
        TableView* table = list->getTableView();
        ASSERT_NE(table, nullptr);
        const auto index = static_cast<std::size_t>(n);
        table->setContentOffset(
            {0, table->getViewSize().height - table->getCellRect(index).getMaxY()});
        TableViewCell* cell = table->cellAtIndex(index);
        ASSERT_NE(cell, nullptr) << "item " << n << " is not in view";
        game.tap(cell);
        game.advance(0.4f);
    }
    // The global Next button, as the player presses it.
    void next() {
        game.tap(ButtonLayer::getInstance()->getNextButton());
        game.advance(0.6f);
    }

    // The kind through the player's hands: its list, item 3 with a sparkle, then the eraser
    // without one; the other figure's layer of the same name keeps its picture.
    void expectWorn(const WornGarment& g, const char* otherFigure) {
        SCOPED_TRACE(g.tool);
        Node* layer = ui(g.figure) ? ui(g.figure)->getChildByName(g.layer) : nullptr;
        Node* otherLayer = ui(otherFigure) ? ui(otherFigure)->getChildByName(g.layer) : nullptr;
        ASSERT_NE(layer, nullptr);
        const std::string otherBefore = image(otherLayer);
        openList(g.tool);
        DressUpListView* list = screen()->getListView();
        ASSERT_TRUE(list->isVisible());
        const auto& icons = list->getIcons();
        ASSERT_EQ(icons.size(), static_cast<std::size_t>(g.items + 1));
        EXPECT_EQ(icons[0]->getFileName(), "clear.png");
        EXPECT_EQ(icons[0]->getIconName(), "");
        for (int n = 1; n <= g.items; ++n) {
            EXPECT_EQ(icons[n]->getIconNum(), n);
            EXPECT_EQ(icons[n]->getIconStyle(), g.kind);
            EXPECT_EQ(icons[n]->getIconName(), g.iconName);
            EXPECT_EQ(icons[n]->getFileName(), g.icon + std::to_string(n) + ".png");
        }
        game.audio().clear();
        pick(3);
        EXPECT_EQ((DataManager::getInstance()->*g.get)(), 3);
        EXPECT_EQ(image(layer), g.image + std::string("3.png"));
        EXPECT_TRUE(game.audio().wasEffectPlayed("dress.mp3"));
        game.audio().clear();
        pick(0);
        EXPECT_EQ((DataManager::getInstance()->*g.get)(), g.eraser);
        EXPECT_EQ(image(layer), g.image + std::to_string(g.eraser) + ".png");
        EXPECT_FALSE(game.audio().wasEffectPlayed("dress.mp3"));
        EXPECT_EQ(image(otherLayer), otherBefore);
    }

    GameHarness game;
    Finger finger{game};
};

}  // namespace qe::test
